#!/usr/bin/env python3
"""Writes the lobby popups' templates (assets/Lobby/UI/Prefab/*.json) and their pictures
(skill icons; the heroes' portraits come from tools/modelgen). Run it again after changing a layout; the output is committed, and
the suite checks that it still is what this writes (check_generated.py). Standard library only.
    make_lobby_popups.py [ASSETS_DIR]   (default: the project's assets folder)"""
import json
import math
import os
import sys

from make_ui_sprites import hexc, inside_polygon, render, write_png

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
PANEL = "Common/UI/Texture/Panel_Round"

BG, HEAD, CARD, ACCENT, GREY, GOLD, TEXT2 = "#1c2740", "#2c3c60", "#243352", "#3a8ee8", "#56607a", "#e8b53a", "#a9b8d8"


# ---- building blocks ----------------------------------------------------------------------------

def rt(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=0, inset_y=None):
    return rt((0, 0), (-2 * inset, -2 * (inset if inset_y is None else inset_y)), (0, 0), (1, 1))


def node(name, rect, comps=(), children=(), active=True):
    n = {"name": name, "components": [rect] + list(comps)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def image(color, sprite=PANEL, raycast=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        if sprite == PANEL:
            c["border"] = [12, 12, 12, 12]
    return c


def text(s, size=26, color="#ffffff", bold=False, align=4, wrap=False):
    return {"type": "Text", "text": s, "fontSize": size, "color": color, "bold": bold, "alignment": align,
            "wrap": wrap, "raycastTarget": False}


def label(name, rect, tid, fallback, size=26, color="#ffffff", bold=False, align=4, wrap=False):
    comps = [text(fallback, size, color, bold, align, wrap)]
    if tid:
        comps.append({"type": "ULocalize", "TableID": tid})
    return node(name, rect, comps)


def on(method, target="", arg=None):
    a = {"target": target, "method": method}
    if arg is not None:
        a["arg"] = arg
    return a


def button(name, rect, color, caption, tid=None, actions=(), size=28, extra=(), children=(), active=True):
    kids = [label("Label", stretch(), tid, caption, size, bold=True)] if caption is not None else []
    return node(name, rect, [image(color, raycast=True), {"type": "Button", "onClick": list(actions)},
                             {"type": "UI_Sound_Button", "SoundClip": "Sound/SFX_Button"}] + list(extra),
                kids + list(children), active)


PORTRAIT_WIDTH = 680  # of the 720 x 1280 portrait reference, what a popup panel may take


def portrait(n, **layout):
    """The node's layout on a portrait screen, over its landscape one: anchorMin, anchorMax, pivot,
    anchoredPosition, sizeDelta (lists) and scale, each where it differs."""
    n["components"][0]["portrait"] = {k: list(v) if isinstance(v, tuple) else v for k, v in layout.items()}
    return n


def popup_root(name, component, size, title_tid, title, children, close="OnClose", **portrait_layout):
    """Dimmed screen, a panel with a header and a close button (none when `close` is None: the panel
    has its own), opening animation. On a portrait screen the panel takes `portrait_layout`, or else
    shrinks to fit the width."""
    w, h = size
    if not portrait_layout and w > PORTRAIT_WIDTH:
        portrait_layout = {"scale": round(PORTRAIT_WIDTH / w, 3)}
    header_kids = [label("Title", stretch(), title_tid, title, 30, "#8fc8ff", True)]
    if close:
        header_kids.append(button("Btn_Close", rt((-10, 0), (52, 48), (1, 0.5), (1, 0.5), (1, 0.5)), GREY, "X", None,
                                  [on(close)], 26))
    header = node("Header", rt((0, 0), (0, 64), (0, 1), (1, 1), (0.5, 1)), [image(HEAD)], header_kids)
    panel = node("Panel", rt((0, 0), (w, h)), [image(BG, raycast=True)], [header] + list(children))
    if portrait_layout:
        portrait(panel, **portrait_layout)
    return {"name": name, "components": [
        stretch(), {"type": "CanvasGroup"},
        {"type": "Animator", "controller": "Common/UI/Anim/Popup", "unscaledTime": True},
        {"type": "UI_AniEvent"}, dict(component, CloseSound="Sound/SFX_PopupClose")],
        "children": [node("Dim", stretch(), [image([0, 0, 0, 0.6], None, True)]),
                     panel]}


def _resolve(n, path):
    """Component fields written "./child" or "./.." name objects relative to their own node."""
    for c in n.get("components", []):
        for k, v in c.items():
            if isinstance(v, str) and v.startswith("./"):
                parts = [p for p in path.split("/") if p]
                for step in v[2:].split("/"):
                    if step == "..":
                        parts.pop()
                    else:
                        parts.append(step)
                c[k] = "/".join(parts)
    for child in n.get("children", []):
        _resolve(child, (path + "/" if path else "") + child["name"])


def out(*parts):
    """A path in the assets folder being written, its folder made."""
    path = os.path.join(ROOT, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def write(name, tree, folder=("Lobby", "UI", "Prefab")):
    _resolve(tree, "")
    with open(out(*folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def slider(name, rect, max_value, value=1, whole=True, fill=ACCENT):
    return node(name, rect, [image("#111a2e", raycast=True),
                             {"type": "Slider", "minValue": 0, "maxValue": max_value,
                              "value": value, "wholeNumbers": whole, "fillRect": "./Fill",
                              "handleRect": "./Handle", "interactable": not whole}],
                [node("Fill", rt((0, 0), (0, 0), (0, 0), (1, 1)), [image(fill)]),
                 node("Handle", rt((0, 0), (16, 30)), [image("#ffffff")], active=not whole)])


def toggle(name, rect, group, caption, tid, actions=(), size=24):
    return node(name, rect, [image(GREY, raycast=True), {"type": "Toggle", "graphic": "./Check"},
                             {"type": "UToggleControl", "ToggleGroupControl": "./..", "ToggleOnEvent": list(actions)}],
                [node("Check", stretch(), [image(ACCENT)]), label("Label", stretch(), tid, caption, size, bold=True)])


def input_field(name, rect, hint_tid, hint, limit=0, inset_y=14):
    return node(name, rect, [image("#0f1626", raycast=True),
                             {"type": "InputField", "textComponent": "./Text", "placeholder": "./Hint",
                              "characterLimit": limit}],
                [label("Hint", stretch(14, inset_y), hint_tid, hint, 24, "#6d7a96", align=3),
                 node("Text", stretch(14, inset_y), [text("", 26, align=3)])])


# ---- character select ---------------------------------------------------------------------------

STATS = [("HP", "T_UI_STAT_HP", "HP", 30), ("AttackPower", "T_UI_STAT_ATK", "Attack", 10),
         ("AttackSpeed", "T_UI_STAT_ATKSPD", "Attack speed", 10), ("MoveSpeed", "T_UI_STAT_MOVSPD", "Move speed", 10),
         ("CoolTime", "T_UI_STAT_SKILL", "Skill power", 30)]


def stat_row(i, key, tid, caption, slider_max):
    y = -i * 78
    row = "Panel/Right/Stats/Stat" + key
    # The explanation mark comes last, so its tip lies over the row's own parts.
    return node("Stat" + key, rt((0, y), (0, 70), (0, 1), (1, 1), (0.5, 1)), [image(CARD)], [
        label("Name", rt((66, 12), (190, 36), (0, 0.5), (0, 0.5), (0, 0.5)), tid, caption, 24, TEXT2, True, 3),
        node("Value", rt((66, -16), (190, 30), (0, 0.5), (0, 0.5), (0, 0.5)), [text("0", 26, "#ffffff", True, 3)]),
        slider("Level", rt((262, 0), (200, 16), (0, 0.5), (0, 0.5), (0, 0.5)), slider_max),
        button("Btn_LvUp", rt((-12, 0), (124, 52), (1, 0.5), (1, 0.5), (1, 0.5)), GOLD, "+", None,
               [on("OnLevelUp_" + key)], 34),
        node("TG_Info", rt((14, 0), (40, 40), (0, 0.5), (0, 0.5), (0, 0.5)),
             [image("#3a4a6e", raycast=True), {"type": "Toggle", "graphic": row + "/TG_Info/Tip"},
              {"type": "UToggleControl", "ToggleOnEvent": [on("OnActiveGameObjectByOn", row + "/TG_Info", "Tip")]}],
             [label("Mark", stretch(), None, "?", 24, "#8fc8ff", True),
              node("Tip", rt((8, 0), (440, 60), (1, 0.5), (1, 0.5), (0, 0.5)), [image("#0b1222")],
                   [label("Text", stretch(10, 4), "T_UI_STATINFO_" + key, caption, 21, "#d6e2ff", wrap=True, align=3)],
                   active=False)]),
    ])


def model_stage(depth, target):
    """A stand for a character's model far below the lobby and the camera that films it into `target`."""
    return {"name": "Stage3D", "transform": {"position": [0, depth, 0]}, "children": [
        {"name": "Stand", "transform": {"rotation": [0, 160, 0]}},
        {"name": "Camera", "transform": {"position": [0, 1.4, -5.6], "rotation": [6, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 27, "clearMode": 0, "backgroundColor": [0.1, 0.14, 0.24, 1],
                         "cullingMask": -2147483648, "depth": 5, "targetTexture": target,
                         "targetSize": [360, 340]}]}]}


def hero_arrow(name, rect, caption, method):
    """An arrow to the next hero with that hero's portrait over it."""
    return button(name, rect, GREY, None, None, [on(method)], children=[
        node("Portrait", rt((0, -6), (48, 48), (0.5, 1), (0.5, 1), (0.5, 1)),
             [dict(image("#ffffff", "Lobby/UI/Texture/Char_Nova"), preserveAspect=True)]),
        label("Label", rt((0, 6), (0, 56), (0, 0), (1, 0), (0.5, 0)), None, caption, 36, bold=True)])


def character_select():
    comp = {"type": "UILP_CharacterSelect", "Tr_PlayerPosition": "Stage3D/Stand",
            "Btn_ResetStat": "Panel/Right/Btn_ResetStat", "T_SelectBtn": "Panel/Left/Btn_Select/Label",
            "Img_Player": "Panel/Left/Model", "T_CharName": "Panel/Left/Name",
            "Img_SkillIcon": "Panel/Left/Skill/Icon", "T_SkillName": "Panel/Left/Skill/Name",
            "T_SkillDesc": "Panel/Left/Skill/Desc", "Btn_CharacterSelect": "Panel/Left/Btn_Select",
            "Mat_Selected": "#ffffff", "Mat_Unselecte": "#b4b8cc", "Mat_Lock": "#1e2230",
            "DispRateAttackSpeed": 100, "DispRateMoveSpeed": 100, "DispRateCoolTime": 100,
            "Img_PrevPortrait": "Panel/Left/Btn_Prev/Portrait", "Img_NextPortrait": "Panel/Left/Btn_Next/Portrait"}
    for key, *_ in STATS:
        base = "Panel/Right/Stats/Stat" + key
        comp.update({"T_Stat" + key: base + "/Value", "Sld_Stat" + key: base + "/Level",
                     "Btn_LvUpStat" + key: base + "/Btn_LvUp", "TG_Info_" + key: base + "/TG_Info"})
    left = node("Left", rt((24, -84), (500, 560), (0, 1), (0, 1), (0, 1)), [image(CARD)], [
        node("Model", rt((0, 34), (360, 340)), [image("#ffffff", "RT_CharacterSelect")]),
        label("Name", rt((0, -14), (0, 44), (0, 1), (1, 1), (0.5, 1)), None, "", 34, "#ffffff", True),
        hero_arrow("Btn_Prev", rt((16, 60), (56, 124), (0, 0.5), (0, 0.5), (0, 0.5)), "<", "OnPrevCharacter"),
        hero_arrow("Btn_Next", rt((-16, 60), (56, 124), (1, 0.5), (1, 0.5), (1, 0.5)), ">", "OnNextCharacter"),
        node("Skill", rt((0, 92), (-32, 96), (0, 0), (1, 0), (0.5, 0)), [image("#1a2540")], [
            node("Icon", rt((12, 0), (72, 72), (0, 0.5), (0, 0.5), (0, 0.5)), [image("#ffffff", "")]),
            node("Name", rt((96, 20), (-108, 30), (0, 0.5), (1, 0.5), (0, 0.5)), [text("", 24, GOLD, True, 3)]),
            node("Desc", rt((96, -16), (-108, 44), (0, 0.5), (1, 0.5), (0, 0.5)), [text("", 19, TEXT2, False, 0, True)]),
        ]),
        button("Btn_Select", rt((0, 14), (240, 64), (0.5, 0), (0.5, 0), (0.5, 0)), ACCENT, "Select", None,
               [on("OnCharacterSelect")], 30,
               [{"type": "UIInteractable"}]),
    ])
    right = node("Right", rt((-24, -84), (640, 560), (1, 1), (1, 1), (1, 1)), [], [
        node("Stats", rt((0, 0), (0, 0), (0, 0.14), (1, 1)), [], [stat_row(i, *s) for i, s in enumerate(STATS)]),
        button("Btn_ResetStat", rt((0, 8), (300, 60), (0.5, 0), (0.5, 0), (0.5, 0)), "#8a4fd8", "Reset",
               "T_UI_STAT_RESET", [on("OnResetStat")], 28),
    ])
    stage = model_stage(-500, "RT_CharacterSelect")
    goods = node("GoodsBar", rt((22, 96), (680, 80), (1, 0), (1, 0), (1, 0)), [],
                 [{"name": "Goods", "template": "Common/UI/Prefab/UIProp_GoodsGroup"}])
    goods["transform"] = {"scale": [0.92, 0.92, 1]}
    right["children"].append(goods)
    # On a portrait screen the character stands over its stats.
    top = dict(anchorMin=(0.5, 1), anchorMax=(0.5, 1), pivot=(0.5, 1))
    portrait(left, anchoredPosition=(0, -80), **top)
    portrait(right, anchoredPosition=(0, -660), **top)
    tree = popup_root("UILP_CharterSelect", comp, (1200, 680), "T_UI_CHAR_TITLE", "Characters", [left, right],
                      sizeDelta=(680, 1240))
    tree["children"].append(stage)
    write("UILP_CharterSelect", tree)


# ---- options, coupon, cheat -----------------------------------------------------------------------

def option_row(y, tid, caption, content):
    return node("Row_" + caption.replace(" ", ""), rt((0, y), (-48, 72), (0, 1), (1, 1), (0.5, 1)), [image(CARD)],
                [label("Name", rt((20, 0), (220, 60), (0, 0.5), (0, 0.5), (0, 0.5)), tid, caption, 26, TEXT2, True, 3)]
                + content)


def options():
    comp = {"type": "UIBP_Option", "CouponPrefabPath": {"Folder": 2, "Prefab": "UIBP_Opt_Coupon"},
            "CheatPrefabPath": {"Folder": 2, "Prefab": "UIBP_Cheat"},
            "Sld_BGMVolume": "Panel/Row_Music/Slider", "Sld_SoundVolume": "Panel/Row_Sound/Slider",
            "T_Logout": "Panel/Buttons/Btn_Logout/Label", "TGGroup_FrameQuality": "Panel/Row_Framerate/Group",
            "TGCon_SkillBtnPosition": "Panel/Row_Skillbutton/Group", "Btn_Cheat": "Panel/Buttons/Btn_Cheat"}
    vol = lambda: slider("Slider", rt((-30, 0), (420, 18), (1, 0.5), (1, 0.5), (1, 0.5)), 1, 1, False)
    side = node("Group", rt((-30, 0), (420, 54), (1, 0.5), (1, 0.5), (1, 0.5)), [{"type": "UToggleGroupControl"}], [
        toggle("Left", rt((-106, 0), (200, 54)), "..", "Left", "T_UI_LEFT", [on("OnSkillBtnPosition", "", 0)]),
        toggle("Right", rt((106, 0), (200, 54)), "..", "Right", "T_UI_RIGHT", [on("OnSkillBtnPosition", "", 1)])])
    frame = node("Group", rt((-30, 0), (420, 54), (1, 0.5), (1, 0.5), (1, 0.5)), [{"type": "UToggleGroupControl"}], [
        toggle(f"Q{i}", rt((-140 + 140 * i, 0), (130, 54)), "..", f"{fps} fps", None,
               [on("OnFrameQuality", "", i)]) for i, fps in enumerate((30, 50, 60))])
    buttons = node("Buttons", rt((0, 30), (-48, 70), (0, 0), (1, 0), (0.5, 0)), [], [
        button("Btn_Coupon", rt((-236, 0), (220, 66)), ACCENT, "Coupon", "T_UI_COUPON", [on("OnCoupon")]),
        button("Btn_Logout", rt((0, 0), (220, 66)), GREY, "Account", None, [on("OnLogout")]),
        button("Btn_Exit", rt((236, 0), (220, 66)), "#b04a4a", "Quit", "T_UI_EXIT", [on("OnExit")]),
        button("Btn_Cheat", rt((0, 80), (200, 44)), "#6a3fa8", "Developer", "T_UI_CHEAT", [on("OnCheat")],
               22, active=False)])
    write("UIBP_Option", popup_root("UIBP_Option", comp, (760, 600), "T_UI_OPTION_TITLE", "Options", [
        option_row(-84, "T_UI_BGM", "Music", [vol()]),
        option_row(-166, "T_UI_SOUND", "Sound", [vol()]),
        option_row(-248, "T_UI_SKILLBTN", "Skill button", [side]),
        option_row(-330, "T_UI_FRAME", "Frame rate", [frame]),
        buttons]))


def coupon():
    comp = {"type": "UIBP_Opt_Coupon", "IF_Coupon": "Panel/IF_Coupon"}
    write("UIBP_Opt_Coupon", popup_root("UIBP_Opt_Coupon", comp, (640, 320), "T_UI_COUPON", "Coupon", [
        input_field("IF_Coupon", rt((0, 10), (540, 70)), "T_UI_COUPON_HINT", "Enter a coupon code", 32),
        button("Btn_Submit", rt((0, 28), (260, 66), (0.5, 0), (0.5, 0), (0.5, 0)), ACCENT, "Redeem", "T_UI_SUBMIT",
               [on("OnSubmit")])]))


def cheat():
    comp = {"type": "UIBP_Cheat", "IF_ID": "Panel/Top/IF_ID", "IF_PlanetLevel": "Panel/Rows/PlanetLevel/Field"}
    rows = [("PlanetLevel", "Planet level", "OnSet_PlanetLevel", "IF_PlanetLevel")] + [
        ("Stat" + k, c, "OnSetStat_" + k, "IF_Stat" + k) for k, _, c, _ in STATS]
    kids = []
    for i, (key, caption, method, field) in enumerate(rows):
        comp[field] = f"Panel/Rows/{key}/Field"
        kids.append(node(key, rt((0, -i * 62), (0, 56), (0, 1), (1, 1), (0.5, 1)), [], [
            label("Name", rt((0, 0), (200, 56), (0, 0.5), (0, 0.5), (0, 0.5)), None, caption, 22, TEXT2, True, 3),
            input_field("Field", rt((210, 0), (180, 52), (0, 0.5), (0, 0.5), (0, 0.5)), None, "", 8, inset_y=6),
            button("Btn_Set", rt((400, 0), (110, 52), (0, 0.5), (0, 0.5), (0, 0.5)), ACCENT, "Set", None,
                   [on(method)], 22)]))
    top_buttons = [("Buff", "OnAddBuff"), ("Ability", "OnAddAbility"), ("Energy", "OnSetPlay"), ("Gold", "OnSetGold"), ("Crystal", "OnSetCristal")]
    top = node("Top", rt((0, -84), (-48, 130), (0, 1), (1, 1), (0.5, 1)), [], [
        input_field("IF_ID", rt((0, -6), (0, 56), (0, 1), (1, 1), (0.5, 1)), None, "ID / amount", 12, inset_y=6)] + [
        button("Btn_" + c, rt((-284 + 142 * i, 6), (134, 52), (0.5, 0), (0.5, 0), (0.5, 0)), GREY, c, None,
               [on(m)], 22) for i, (c, m) in enumerate(top_buttons)])
    write("UIBP_Cheat", popup_root("UIBP_Cheat", comp, (760, 680), "T_UI_CHEAT", "Developer", [
        top, node("Rows", rt((0, -230), (-48, 420), (0, 1), (1, 1), (0.5, 1)), [], kids)]))


# ---- pictures ----------------------------------------------------------------------------------

def star(n, r_out, r_in, rot=0.0):
    return [(0.5 + (r_out if i % 2 == 0 else r_in) * math.sin(rot + math.pi * i / n),
             0.5 - (r_out if i % 2 == 0 else r_in) * math.cos(rot + math.pi * i / n)) for i in range(2 * n)]


def rounded_inside(x, y, r=0.16, m=0.04):
    cx, cy = min(max(x, m + r), 1 - m - r), min(max(y, m + r), 1 - m - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def emblem_icon(base, glyph, inside):
    """A rounded tile in `base` with a white `glyph` shape (inside(x, y) -> bool)."""
    b0, b1 = hexc(base), hexc(glyph)

    def shade(x, y):
        if not rounded_inside(x, y):
            return None
        if inside(x, y):
            return b1
        k = 0.75 + 0.35 * (1 - y)
        return (b0[0] * k, b0[1] * k, b0[2] * k, 1)
    return shade


SKILLS = {
    "Nova": ("#3a6ee8", lambda x, y: inside_polygon(x, y, star(5, 0.34, 0.15))),
    "Rook": ("#c46a2a", lambda x, y: inside_polygon(x, y, [(0.5, 0.18), (0.8, 0.3), (0.74, 0.62), (0.5, 0.84),
                                                           (0.26, 0.62), (0.2, 0.3)])),
    "Vex": ("#8a3ad8", lambda x, y: inside_polygon(x, y, [(0.58, 0.12), (0.28, 0.55), (0.48, 0.55), (0.4, 0.88),
                                                          (0.74, 0.42), (0.54, 0.42)])),
    "Lumen": ("#2aa88a", lambda x, y: 0.2 <= math.hypot(x - 0.5, y - 0.5) <= 0.32 or math.hypot(x - 0.5, y - 0.5) <= 0.1),
}


def pictures():
    # The heroes' portraits (Lobby/UI/Texture/Char_*) are drawn from their models by tools/modelgen.
    for name, (base, glyph) in SKILLS.items():
        write_png(out("Lobby", "UI", "Icon", "Skill_" + name + ".png"), 96, 96, render(96, emblem_icon(base, "#ffffff", glyph)))


# ---- stage box, ability manual, cash shop ------------------------------------------------------

STAGE_BOX_PRIZES = [1701, 1702, 1703, 1704, 1705, 1706]


def stage_box():
    comp = {"type": "UILP_StageRandomBox", "ADBuffList": STAGE_BOX_PRIZES,
            "Img_StartBuffType": "Panel/Start/Icon", "T_StartBuffValue": "Panel/Start/Value",
            "Img_SelectBuffType": "Panel/Roulette/Wheel/Prize/Icon", "T_SelectBuffValue": "Panel/Roulette/Wheel/Prize/Value",
            "Btn_Cancel": "Panel/Btn_Cancel", "Btn_AD": "Panel/Btn_AD", "T_ADBuffDesc": "Panel/Desc",
            "AnimEvent": "Panel/Roulette"}
    wheel = node("Wheel", rt((0, 0), (230, 230)), [image("#2e4470")], [
        node("Ring", stretch(10), [image("#3a5a92")]),
        node("Prize", rt((0, 0), (150, 150)), [image(CARD)], [
            node("Icon", rt((0, 18), (84, 84)), [image([1, 1, 1, 0], "")]),
            node("Value", rt((0, -48), (150, 40)), [text("?", 30, GOLD, True)])])])
    roulette = node("Roulette", rt((120, 40), (260, 260)),
                    [{"type": "Animator", "controller": "Lobby/UI/Anim/StageBox", "unscaledTime": True},
                     {"type": "UI_AniEvent"}], [wheel])
    start = node("Start", rt((-140, 40), (220, 260)), [image(CARD)], [
        label("Title", rt((0, -14), (0, 36), (0, 1), (1, 1), (0.5, 1)), "T_UI_START_BONUS", "Start bonus", 24, TEXT2, True),
        node("Icon", rt((0, 10), (96, 96)), [image([1, 1, 1, 0], "")]),
        node("Value", rt((0, -70), (200, 44)), [text("-", 34, GOLD, True)])])
    write("UILP_StageRandomBox", popup_root("UILP_StageRandomBox", comp, (760, 600), "T_UI_STAGEBOX_TITLE", "Stage box", [
        start, roulette,
        node("Desc", rt((0, -120), (660, 70)), [text("", 24, "#ffffff", False, 4, True)]),
        button("Btn_Cancel", rt((-150, 30), (260, 70), (0.5, 0), (0.5, 0), (0.5, 0)), GREY, "Close", "T_UI_CLOSE",
               [on("OnClose")], extra=[{"type": "UIInteractable"}]),
        button("Btn_AD", rt((150, 30), (260, 70), (0.5, 0), (0.5, 0), (0.5, 0)), GOLD, "Spin", "T_UI_SPIN",
               [on("OnAD")], extra=[{"type": "UIInteractable"}])], close=None))
    with open(out("Lobby", "UI", "Anim", "StageBox.json"), "w") as f:
        json.dump({"parameters": [], "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": {"length": 1, "loop": True, "curves": []}},
            {"name": "Spin", "clip": "Lobby/UI/Anim/StageBox_Spin", "transitions": [{"to": "Idle", "exitTime": 1}]}]},
            f, indent=1)
    with open(out("Lobby", "UI", "Anim", "StageBox_Spin.json"), "w") as f:
        json.dump({"length": 1.6, "curves": [
            {"path": "Wheel", "property": "rotation", "interpolation": "smooth",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.6, "value": [0, 0, -1080]}]},
            {"path": "Wheel/Prize", "property": "rotation", "interpolation": "smooth",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.6, "value": [0, 0, 1080]}]}],
            "events": [{"time": 0, "method": "OnPlaySound2D", "audio": "Sound/SFX_Button"},
                       {"time": 1.6, "method": "OnEvent"}]}, f, indent=1)


def ability_manual():
    comp = {"type": "UILP_AbillityManual", "Tr_RootElement": "Panel/List/Viewport/Content",
            "ElementPrefab": "Lobby/UI/Prefab/UILP_AbillityManual_Element", "ColumnCount": 2, "Spacing": 12}
    # the list and, at its right edge, the scroll bar whose thumb shows the share in view
    lst = node("List", rt((0, -36), (-48, -124), (0, 0), (1, 1)), [image("#141d33", raycast=True),
                                                                   {"type": "ScrollRect", "content": "./Viewport/Content",
                                                                    "viewport": "./Viewport", "vertical": True,
                                                                    "horizontal": False, "verticalThumb": "./ScrollBar/Thumb"}],
               [node("Viewport", rt((-8, 0), (-40, -24), (0, 0), (1, 1)), [{"type": "RectMask"}],
                     [node("Content", rt((0, 0), (0, 0), (0, 1), (1, 1), (0, 1)), [])]),
                node("ScrollBar", rt((-8, 0), (10, -24), (1, 0), (1, 1), (1, 0.5)), [image("#0b1020")],
                     [node("Thumb", stretch(), [image("#6f8cc8")])])])
    # a portrait screen's list is one column wide (the list places as many as fit)
    write("UILP_AbillityManual", popup_root("UILP_AbillityManual", comp, (1100, 660), "T_UI_MANUAL_TITLE",
                                            "Ability manual", [lst], sizeDelta=(680, 1180)))
    write("UILP_AbillityManual_Element", {"name": "Element", "components": [
        rt((0, 0), (500, 104), (0, 1), (0, 1), (0, 1)), image(CARD),
        {"type": "UILP_AbillityManual_Element", "Img_Icon": "Icon", "T_Title": "Title", "T_Description": "Desc"}],
        "children": [node("Icon", rt((12, 0), (80, 80), (0, 0.5), (0, 0.5), (0, 0.5)), [image("#ffffff", "")]),
                     node("Title", rt((104, 26), (-116, 32), (0, 0.5), (1, 0.5), (0, 0.5)), [text("", 24, GOLD, True, 3)]),
                     node("Desc", rt((104, -14), (-116, 52), (0, 0.5), (1, 0.5), (0, 0.5)),
                          [text("", 19, TEXT2, False, 0, True)])]})


SHOP_OFFERS = {  # page: [(need goods, need value, gain goods, gain value, caption)]
    "Gold": [(11000, 10, 1, "1000", "1,000"), (11000, 45, 1, "5000", "5,000"), (11000, 80, 1, "10000", "10,000")],
    "Cristal": [(10000, 2000, 2, "10", "10"), (10000, 9000, 2, "50", "50"), (10000, 16000, 2, "100", "100")],
}


def shop_offer(i, need, price, gain, value, caption, page):
    icon = {"Gold": "Common/UI/Texture/Goods_Gold", "Cristal": "Common/UI/Texture/Goods_Cristal"}[page]
    price_icon = "Common/UI/Texture/Goods_Cristal" if need == 11000 else "Common/UI/Texture/Goods_Gold"
    # side by side; rows on a portrait screen, the picture on the left
    return portrait(node("Offer%d" % i, rt((-330 + 330 * i, 20), (300, 360)), [image(CARD)], [
        portrait(node("Icon", rt((0, 60), (140, 140)), [image("#ffffff", icon)]), anchoredPosition=(-180, 0)),
        portrait(node("Amount", rt((0, -40), (280, 50)), [text(caption, 38, "#ffffff", True)]), anchoredPosition=(70, 50)),
        portrait(button("Btn_Buy", rt((0, 20), (240, 70), (0.5, 0), (0.5, 0), (0.5, 0)), ACCENT, None, None, [], extra=[
            {"type": "UPurchaseButton", "Purchase": {"NeedGoods": need, "NeedValue": price, "GainGoods": gain,
                                                     "GainValue": value}}],
               children=[node("Icon", rt((24, 0), (44, 44), (0, 0.5), (0, 0.5), (0, 0.5)), [image("#ffffff", price_icon)]),
                         node("Price", rt((30, 0), (150, 60)), [text("{:,}".format(price), 30, "#ffffff", True)])]),
                 anchoredPosition=(70, 50))]),
        anchoredPosition=(0, 300 - 300 * i), sizeDelta=(560, 260))


def cash_shop():
    base = "Panel/Pages/Character"
    comp = {"type": "UILP_CashShop", "TGGroup_Category": "Panel/Tabs", "Category_Character": base,
            "Obj_Pages": ["Panel/Pages/Character", "Panel/Pages/Gold", "Panel/Pages/Cristal"]}
    page_comp = {"type": "UIE_CashShop_Character", "Obj_InfoRoot": base + "/Info", "Obj_AllBuyNotice": base + "/AllBuy",
                 "Obj_Left": base + "/Info/Btn_Prev", "Obj_Right": base + "/Info/Btn_Next",
                 "Img_GoodsType": base + "/Info/Btn_Buy/Icon", "T_GoodsValue": base + "/Info/Btn_Buy/Price",
                 "T_Name": base + "/Info/Name", "Img_Character": base + "/Info/Picture",
                 "Img_Skill": base + "/Info/Skill/Icon", "T_SkillName": base + "/Info/Skill/Name",
                 "T_SkillDesc": base + "/Info/Skill/Desc"}
    stat_rows = []
    for i, (key, tid, caption, _) in enumerate(STATS):
        field = "T_StatSkillPower" if key == "CoolTime" else "T_Stat" + key
        page_comp[field] = base + "/Info/Stats/" + key + "/Value"
        stat_rows.append(node(key, rt((0, -i * 56), (0, 50), (0, 1), (1, 1), (0.5, 1)), [image("#1a2540")], [
            label("Name", rt((16, 0), (220, 50), (0, 0.5), (0, 0.5), (0, 0.5)), tid, caption, 22, TEXT2, True, 3),
            node("Value", rt((-16, 0), (200, 50), (1, 0.5), (1, 0.5), (1, 0.5)), [text("", 24, "#ffffff", True, 5)])]))
    info = node("Info", stretch(), [], [
        portrait(button("Btn_Prev", rt((10, 0), (56, 110), (0, 0.5), (0, 0.5), (0, 0.5)), GREY, "<", None,
                        [on("OnPrevCharacter", base)], 36), anchoredPosition=(10, 280)),
        portrait(button("Btn_Next", rt((-10, 0), (56, 110), (1, 0.5), (1, 0.5), (1, 0.5)), GREY, ">", None,
                        [on("OnNextCharacter", base)], 36), anchoredPosition=(-10, 280)),
        portrait(node("Picture", rt((-250, 60), (230, 230)), [dict(image("#ffffff", "Lobby/UI/Texture/Char_Nova"), preserveAspect=True)]),
                 anchoredPosition=(0, 280), sizeDelta=(300, 300)),
        portrait(node("Name", rt((-250, -80), (320, 48)), [text("", 34, "#ffffff", True)]), anchoredPosition=(0, 100)),
        portrait(node("Skill", rt((-250, -150), (380, 80)), [image("#1a2540")], [
            node("Icon", rt((10, 0), (60, 60), (0, 0.5), (0, 0.5), (0, 0.5)), [image("#ffffff", "")]),
            node("Name", rt((80, 16), (-90, 28), (0, 0.5), (1, 0.5), (0, 0.5)), [text("", 22, GOLD, True, 3)]),
            node("Desc", rt((80, -14), (-90, 40), (0, 0.5), (1, 0.5), (0, 0.5)), [text("", 17, TEXT2, False, 0, True)])]),
                 anchoredPosition=(0, 20), sizeDelta=(560, 80)),
        portrait(node("Stats", rt((230, 40), (460, 290)), [], stat_rows), anchoredPosition=(0, -190)),
        portrait(button("Btn_Buy", rt((230, -175), (300, 76)), GOLD, None, None, [on("OnBuyCharacter", base)], children=[
            node("Icon", rt((24, 0), (48, 48), (0, 0.5), (0, 0.5), (0, 0.5)), [image("#ffffff", "")]),
            node("Price", rt((30, 0), (200, 60)), [text("", 30, "#ffffff", True)])]), anchoredPosition=(0, -390))])
    character = node("Character", stretch(), [page_comp], [
        info, node("AllBuy", stretch(), [], [label("Text", stretch(40), "T_UI_SHOP_ALLBUY", "", 32, "#ffffff", True)],
                   active=False)])
    pages = [character] + [node(p, stretch(), [], [shop_offer(i, *o, page=p) for i, o in enumerate(offers)], active=False)
                           for p, offers in SHOP_OFFERS.items()]
    tabs = node("Tabs", rt((0, -76), (-48, 60), (0, 1), (1, 1), (0.5, 1)),
                [{"type": "UToggleGroupControl", "ToggleChangeSound": "Sound/SFX_Toggle", "DefaultSelectIndex": 0}], [
        portrait(toggle(name, rt((-340 + 340 * i, 0), (320, 56)), None, caption, tid,
                        [on("OnCategoryChanged")]), anchoredPosition=(-210 + 210 * i, 0), sizeDelta=(200, 56))
        for i, (name, page, caption, tid) in enumerate([("Tab_Character", "Character", "Characters", "T_UI_SHOP_CHAR"),
                                                        ("Tab_Gold", "Gold", "Gold", "T_UI_SHOP_GOLD"),
                                                        ("Tab_Cristal", "Cristal", "Crystals", "T_UI_SHOP_ZEM")])])
    shop = popup_root("UILP_CashShop", comp, (1200, 600), "T_UI_SHOP_TITLE", "Shop", [
        tabs, node("Pages", rt((0, -40), (-48, -170), (0, 0), (1, 1)), [image(CARD)], pages)],
        sizeDelta=(680, 1100), anchoredPosition=(0, -60))
    shop["children"][1]["components"][0]["anchoredPosition"] = [0, -44]
    # The shop's own currency bar, laid over the lobby's where the template puts it.
    shop["children"].append(node("GoodsBar", stretch(), [], [{"name": "Goods", "template": "Common/UI/Prefab/UIProp_GoodsGroup"}]))
    write("UILP_CashShop", shop)


# ---- tutorials ------------------------------------------------------------------------------------

def tutorial(name, pages):
    """pages: [(text id, fallback, button text id, button caption, method)]."""
    comp = {"type": "UICP_Tutorial"}
    kids = []
    for i, (tid, fallback, btid, bcaption, method) in enumerate(pages):
        comp["Obj_Depth%d" % (i + 1)] = "Panel/Depth%d" % (i + 1)
        kids.append(node("Depth%d" % (i + 1), stretch(), [], [
            label("Text", rt((0, 30), (-60, 110), (0, 0.5), (1, 0.5)), tid, fallback, 28, "#ffffff", wrap=True),
            button("Btn", rt((0, 22), (280, 64), (0.5, 0), (0.5, 0), (0.5, 0)), GOLD, bcaption, btid, [on(method)])],
            active=i == 0))
    tree = popup_root(name, comp, (820, 300), "T_Tutorial_Title", "Guide", kids)
    tree["children"][0]["components"][1]["color"] = [0, 0, 0, 0.35]
    tree["children"][1]["components"][0]["anchoredPosition"] = [0, -190]
    write(name, tree, ("Common", "UI", "Prefab"))


def tutorials():
    tutorial("UICP_Tutorial_Start_01", [
        ("T_UI_TUTO_START_1", "Move with the joystick.", "T_UI_NEXT", "Next", "OnNextDepth"),
        ("T_UI_TUTO_START_2", "Pick abilities.", "T_UI_NEXT", "Next", "OnNextDepth"),
        ("T_Tutorial_Start_01", "Press START.", "T_UI_TUTO_START_GO", "Launch", "OnStart")])
    tutorial("UICP_Tutorial_StatUp_01", [
        ("T_Tutorial_StatUp_01", "Open Characters.", "T_UI_TUTO_STATUP_GO", "Open characters", "OnGoto_CharacterSelect")])
    tutorial("UICP_Tutorial_StatUp_02", [
        ("T_Tutorial_StatUp_02", "Spend gold to raise a stat.", "T_UI_TUTO_STATUP_UP", "Raise HP", "OnStat_Up")])
    tutorial("UICP_Tutorial_StatUp_03", [
        ("T_Tutorial_StatUp_03", "Well done!", "T_UI_TUTO_STATUP_BACK", "To the lobby", "OnGoto_Lobby")])


def main():
    global ROOT
    if len(sys.argv) > 1:
        ROOT = sys.argv[1]
    stage_box()
    ability_manual()
    cash_shop()
    tutorials()
    pictures()
    character_select()
    options()
    coupon()
    cheat()


if __name__ == "__main__":
    main()
