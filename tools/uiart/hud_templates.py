#!/usr/bin/env python3
"""Writes the HUD and in-game popup templates (assets/InGame/UI/Prefab, Anim). Run it again after a layout change;
the suite checks that the shipped files are what this writes (check_generated.py):
    python3 tools/uiart/hud_templates.py [ASSETS_DIR]   (default: the project's assets folder)
"""
import json, os, sys
ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
ROOT = os.path.join(ASSETS, "InGame", "UI")
PANEL = "Common/UI/Texture/Panel_Round"
DISC = "InGame/UI/Texture/Hud_Disc"  # tools/uiart/make_stage_sprites.py
RING = "InGame/UI/Texture/Hud_Ring"

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, amax=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(amax or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot: r["pivot"] = list(pivot)
    return r

def full(inset=(0, 0)):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-inset[0], -inset[1]]}

def img(color, sprite=PANEL, ray=False, **kw):
    d = {"type": "Image", "color": color, "raycastTarget": ray}
    if sprite: d["sprite"] = sprite
    if sprite == PANEL: d["border"] = [12, 12, 12, 12]
    d.update(kw)
    return d

def text(t, size, color="#ffffff", align=4, bold=False, loc=None, outline=None, wrap=False):
    d = {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align, "bold": bold, "raycastTarget": False}
    if outline: d["outlineColor"] = outline
    if wrap: d["wrap"] = True
    out = [d]
    if loc: out.append({"type": "ULocalize", "TableID": loc})
    return out

def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if children: n["children"] = children
    if not active: n["active"] = False
    return n

def portrait(n, **layout):
    """The node's layout on a portrait screen, over its landscape one: anchorMin, anchorMax, pivot,
    anchoredPosition, sizeDelta (lists) and scale, each where it differs."""
    n["components"][0]["portrait"] = {k: list(v) if isinstance(v, tuple) else v for k, v in layout.items()}
    return n

PORTRAIT_WIDTH = 680  # of the 720 x 1280 portrait reference, what a popup panel may take

def panel(size, children, **layout):
    """A popup's panel; on a portrait screen it shrinks to fit the width unless given its own layout."""
    n = node("Panel", [rect(size=size), img("#1c2740")], children)
    if not layout and size[0] > PORTRAIT_WIDTH:
        layout = {"scale": round(PORTRAIT_WIDTH / size[0], 3)}
    return portrait(n, **layout) if layout else n

def label(name, r, t, size, **kw):
    return node(name, [r] + text(t, size, **kw))

def button(name, r, color, method, target="", arg=None, label_text="", label_id=None, size=30, extra=None, children=None, sprite=PANEL):
    act = {"target": target, "method": method}
    if arg is not None: act["arg"] = arg
    comps = [r, img(color, sprite=sprite, ray=True), {"type": "Button", "onClick": [act]}, {"type": "UI_Sound_Button", "SoundClip": "Sound/SFX_Button"}]
    comps += extra or []
    kids = list(children or [])
    if label_text or label_id:
        kids.append(node("Label", [full()] + text(label_text, size, bold=True, loc=label_id)))
    return node(name, comps, kids)

def popup_root(name, comp, dim=0.6, controller="Common/UI/Anim/Popup", children=()):
    return {"name": name, "components": [full(), {"type": "CanvasGroup"},
            {"type": "Animator", "controller": controller, "unscaledTime": True}, {"type": "UI_AniEvent"}, comp],
            "children": [node("Dim", [full(), img([0, 0, 0, dim], sprite=None, ray=True)])] + list(children)}

def header(title_id, fallback, width_inset=0, extra=()):
    return node("Header", [rect((0, 1), (0, 0), (0, 72), pivot=(0.5, 1), amax=(1, 1)), img("#2c3c60")],
                [node("Title", [full()] + text(fallback, 32, "#8fc8ff", bold=True, loc=title_id))] + list(extra))

def save(path, obj):
    full_path = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full_path), exist_ok=True)
    with open(full_path, "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write("\n")

# ---------------------------------------------------------------- ability offer
# Three cards side by side; on a portrait screen three wide rows, the icon on the left.
cards = []
for i, (x, portrait_y) in enumerate(((-320, 255), (0, -15), (320, -285))):
    beside = dict(anchorMin=(0, 0.5), anchorMax=(0, 0.5), pivot=(0, 0.5))
    cards.append(portrait(button(f"Card{i}", rect(pos=(x, -30), size=(300, 380)), "#2c3c60", "OnSelectAbility", arg=i,
                        children=[portrait(node("IconBG", [rect((0.5, 1), (0, -20), (132, 132), pivot=(0.5, 1)), img("#141c30")]),
                                           anchoredPosition=(20, 0), **beside),
                                  portrait(node("Icon", [rect((0.5, 1), (0, -30), (112, 112), pivot=(0.5, 1)), img([1, 1, 1, 1], sprite="", preserveAspect=True)]),
                                           anchoredPosition=(30, 0), **beside),
                                  portrait(node("Name", [rect((0, 1), (0, -160), (-24, 64), pivot=(0.5, 1), amax=(1, 1))] + text("", 28, bold=True, wrap=True)),
                                           anchoredPosition=(76, -20), sizeDelta=(-192, 64)),
                                  portrait(node("Desc", [rect((0, 0), (0, 18), (-32, 130), pivot=(0.5, 0), amax=(1, 0))] +
                                                text("", 21, "#c8d4ec", align=1, wrap=True)),
                                           anchoredPosition=(76, 18), sizeDelta=(-192, 140))]),
                          anchoredPosition=(0, portrait_y), sizeDelta=(620, 250)))
save("Prefab/UIGP_AbilitySelect", popup_root("UIGP_AbilitySelect", {
    "type": "UIGP_AbilitySelect", "bAutoPause": True, "bEnableOpenPausePopup": True, "CloseSound": "Sound/SFX_PopupClose",
    "Btn_OneMoreAbilitySelect": "Panel/Btn_OneMore", "T_Title": "Panel/Header/Title", "T_StartBuff": "Panel/StartBuff",
    "T_AbilityName": ["Panel/Card0/Name", "Panel/Card1/Name", "Panel/Card2/Name"],
    "T_AbilityDesc": ["Panel/Card0/Desc", "Panel/Card1/Desc", "Panel/Card2/Desc"],
    "Img_AbilityIcon": ["Panel/Card0/Icon", "Panel/Card1/Icon", "Panel/Card2/Icon"]}, children=[
    panel((1040, 640), sizeDelta=(680, 1060), children=[
        node("Header", [rect((0, 1), (0, 0), (0, 72), pivot=(0.5, 1), amax=(1, 1)), img("#2c3c60")],
             [node("Title", [full()] + text("", 32, "#8fc8ff", bold=True))]),
        portrait(label("StartBuff", rect((0.5, 1), (0, -92), (900, 40), pivot=(0.5, 1)), "", 26, color="#ffe680"), sizeDelta=(640, 40)),
        *cards,
        button("Btn_OneMore", rect((0, 0), (36, 28), (240, 72), pivot=(0, 0)), "#7a5ae8", "OnOneMore", label_id="T_HUD_OneMore", label_text="Redraw", size=28),
        button("Btn_Pause", rect((1, 0), (-36, 28), (72, 72), pivot=(1, 0)), "#2c3c60", "OnPausePopup", label_text="II", size=30,
               children=[node("Rim", [full(), img([1, 1, 1, 0.5], sprite=RING)])], sprite=DISC),
    ])]))

# ---------------------------------------------------------------- pause panel and its countdown
# one ability gained: its icon and its name beside it
save("Prefab/UIGE_PauseAbility", node("UIGE_PauseAbility", [rect((0, 1), (0, 0), (208, 58), pivot=(0, 1))], [
    node("Icon", [rect((0, 0.5), (0, 0), (56, 56), pivot=(0, 0.5)), img([1, 1, 1, 1], sprite="", preserveAspect=True)]),
    node("Name", [rect((0, 0), (62, 0), (-62, 0), pivot=(0, 0), amax=(1, 1))] + text("", 19, align=3, wrap=True))]))
save("Prefab/UIGP_Pause", popup_root("UIGP_Pause", {
    "type": "UIGP_Pause", "bAutoPause": True, "CloseSound": "Sound/SFX_PopupClose",
    "StartCountPrefab": {"Folder": 1, "Prefab": "UIGP_StartCount"}, "ElementPrefab": "InGame/UI/Prefab/UIGE_PauseAbility",
    "TrAbilityRoot": "Panel/Abilities", "CheatPrefabPath": {"Folder": 2, "Prefab": "UIBP_Cheat"},
    "Btn_Cheat": "Panel/Header/Btn_Cheat"}, children=[
    panel((940, 560), [
        # shown in a developer run only
        header("T_HUD_Pause", "Paused", extra=[dict(
            button("Btn_Cheat", rect((1, 0.5), (-16, 0), (200, 48), pivot=(1, 0.5)), "#6a3fa8", "OnCheat",
                   label_text="Developer", label_id="T_UI_CHEAT", size=22), active=False)]),
        label("AbilitiesLabel", rect((0, 1), (40, -90), (700, 36), pivot=(0, 1)), "Abilities gained", 26, color="#8fc8ff", align=3, loc="T_HUD_Abilities"),
        node("Abilities", [rect((0, 1), (40, -132), (860, 248), pivot=(0, 1))]),
        button("Btn_Lobby", rect((0.5, 0), (-170, 36), (300, 84), pivot=(0.5, 0)), "#56607a", "OnToLobbyScene", label_id="T_HUD_ToLobby", label_text="Lobby"),
        button("Btn_Resume", rect((0.5, 0), (170, 36), (300, 84), pivot=(0.5, 0)), "#3a8ee8", "OnClose", label_id="T_HUD_Resume", label_text="Resume"),
    ])]))
save("Prefab/UIGP_StartCount", {"name": "UIGP_StartCount", "components": [full(), {"type": "UIGP_StartCount", "bAutoPause": True}],
    "children": [node("Dim", [full(), img([0, 0, 0, 0.25], sprite=None, ray=True)]),
                 # above the hero, who stands in the middle of the screen
                 label("Count", rect(pos=(0, 190), size=(300, 200)), "3", 150, color="#ffe680", bold=True, outline=[0, 0, 0, 1])]})
# T_Count path
c = json.load(open(os.path.join(ROOT, "Prefab/UIGP_StartCount.json")))
c["components"][1]["T_Count"] = "Count"; save("Prefab/UIGP_StartCount", c)

# ---------------------------------------------------------------- continue
save("Prefab/UIGP_Continue", popup_root("UIGP_Continue", {
    "type": "UIGP_Continue", "bAutoPause": True, "CloseSound": "Sound/SFX_PopupClose", "ContinueNeedCristal": 300, "T_Body": "Panel/Body"}, children=[
    panel((760, 420), [
        header("T_HUD_Continue_Title", "You fell!"),
        # the popup writes its price into T_HUD_Continue_Body
        label("Body", rect((0.5, 0.5), (0, 30), (660, 150)), "Revive here?", 32, wrap=True),
        button("Btn_GiveUp", rect((0.5, 0), (-160, 36), (280, 84), pivot=(0.5, 0)), "#56607a", "OnResult", label_id="T_HUD_Continue_GiveUp", label_text="Give up"),
        button("Btn_Continue", rect((0.5, 0), (160, 36), (280, 84), pivot=(0.5, 0)), "#3a8ee8", "OnContinue",
               children=[node("Icon", [rect((0, 0.5), (24, 0), (52, 52), pivot=(0, 0.5)), img([1, 1, 1, 1], sprite="Common/UI/Texture/Goods_Cristal", preserveAspect=True)]),
                         node("Label", [rect((0, 0), (34, 0), (-92, 0), amax=(1, 1))] + text("Revive", 30, bold=True, loc="T_HUD_Continue_Ok"))]),
    ])]))

# ---------------------------------------------------------------- result
def row(name, y, label_id, fallback, value_name):
    return [label(name + "Label", rect((0, 1), (60, y), (320, 44), pivot=(0, 1)), fallback, 28, color="#8fc8ff", align=3, loc=label_id),
            label(value_name, rect((1, 1), (-60, y), (320, 44), pivot=(1, 1)), "", 30, bold=True, align=5)]
save("Prefab/UIGP_Result", popup_root("UIGP_Result", {
    "type": "UIGP_Result", "bAutoPause": True, "CloseSound": "Sound/SFX_PopupClose", "ADGoldRate": 0.5,
    "T_PlanetUnlimit": "Panel/PlanetUnlimit", "T_GainGold": "Panel/Gold", "T_ADAddGold": "Panel/ADGold",
    "T_Time": "Panel/Time", "T_KillCount": "Panel/Kill", "Btn_Ads": "Panel/Btn_Ads", "Btn_Restart": "Panel/Btn_Restart",
    "Sound_Clear": "Sound/SFX_Clear", "T_Title": "Panel/Header/Title", "Img_Header": "Panel/Header"}, children=[
    panel((820, 600), [
        # the title and the header's colour say clear or defeat (UIGP_Result)
        node("Header", [rect((0, 1), (0, 0), (0, 72), pivot=(0.5, 1), amax=(1, 1)), img("#2c3c60")],
             [node("Title", [full()] + text("", 34, "#ffffff", bold=True, outline=[0, 0, 0, 0.6]))]),
        label("Time", rect((0.5, 1), (-150, -96), (300, 48), pivot=(0.5, 1)), "", 32, bold=True),
        label("Kill", rect((0.5, 1), (150, -96), (300, 48), pivot=(0.5, 1)), "", 32, bold=True),
        *row("Gold", -164, "T_HUD_Result_Gold", "Gold earned", "Gold"),
        label("ADGold", rect((1, 1), (-60, -212), (320, 40), pivot=(1, 1)), "", 28, color="#ffe680", align=5),
        label("PlanetUnlimit", rect((0.5, 1), (0, -270), (700, 48), pivot=(0.5, 1)), "", 32, color="#7dffa0", bold=True),
        button("Btn_Ads", rect((0.5, 0), (0, 140), (520, 76), pivot=(0.5, 0)), "#e8a83a", "OnAdvertisement", label_id="T_HUD_Result_Ad", label_text="Take bonus gold +50%", size=28,
               extra=[{"type": "UIInteractable"}]),
        button("Btn_Lobby", rect((0.5, 0), (-170, 36), (300, 84), pivot=(0.5, 0)), "#56607a", "OnToLobby", label_id="T_HUD_ToLobby", label_text="Lobby"),
        button("Btn_Restart", rect((0.5, 0), (170, 36), (300, 84), pivot=(0.5, 0)), "#3a8ee8", "OnRestart", label_id="T_HUD_Result_Restart", label_text="Play again"),
    ])]))

# ---------------------------------------------------------------- boss announcement
def clip_scale(path, length, keys):
    return {"length": length, "curves": [{"path": path, "property": "scale", "interpolation": "smooth",
            "keys": [{"time": t, "value": [v, v, 1]} for t, v in keys]}]}
save("Anim/BossAppear", {
    "parameters": [{"name": "Step", "type": "int"}],
    "defaultState": "Open",
    "states": [
        {"name": "Open", "clip": "Common/UI/Anim/Popup_Open", "transitions": [{"to": "Wait", "exitTime": 1}]},
        {"name": "Wait", "clip": {"length": 1, "loop": True, "curves": []},
         "transitions": [{"to": "Counts", "conditions": [{"param": "Step", "op": "equals", "value": 1}]}]},
        {"name": "Counts", "clip": dict(clip_scale("Panel/Counts", 0.3, [(0, 1), (0.15, 1.08), (0.3, 1)]),
                                        events=[{"time": 0, "method": "OnPlaySound2D", "audio": "Sound/SFX_BossAppear"}]),
         "transitions": [{"to": "Grow", "conditions": [{"param": "Step", "op": "equals", "value": 2}]}]},
        {"name": "Grow", "clip": {"length": 0.6, "loop": True, "curves": [{"path": "Panel/Boss", "property": "scale", "interpolation": "smooth",
            "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.3, "value": [1.04, 1.04, 1]}, {"time": 0.6, "value": [1, 1, 1]}]}]},
         "transitions": [{"to": "Done", "conditions": [{"param": "Step", "op": "equals", "value": 3}]}]},
        {"name": "Done", "clip": clip_scale("Panel/Btn_Ready", 0.3, [(0, 0.9), (0.2, 1.1), (0.3, 1)])},
    ]})
def brow(name, y, label_id, fallback):
    return [label(name + "Label", rect((0, 1), (0, y), (420, 44), pivot=(0, 1)), fallback, 28, color="#8fc8ff", align=3, loc=label_id),
            label(name, rect((1, 1), (0, y), (220, 44), pivot=(1, 1)), "", 30, bold=True, align=5)]
save("Prefab/UIGP_BossAppear", popup_root("UIGP_BossAppear", {
    "type": "UIGP_BossAppear", "bAutoPause": True, "bEnableOpenPausePopup": True, "CloseSound": "Sound/SFX_PopupClose",
    "T_TotalMonster": "Panel/Counts/Total", "T_KillMonster": "Panel/Counts/Kill", "T_RemainMonster": "Panel/Counts/Remain",
    "T_HP": "Panel/Boss/HP", "T_AttackPower": "Panel/Boss/Attack", "T_RemoteSpeedRate": "Panel/Boss/Speed",
    "Btn_Ready": "Panel/Btn_Ready"}, controller="InGame/UI/Anim/BossAppear", children=[
    panel((900, 560), [
        node("Header", [rect((0, 1), (0, 0), (0, 72), pivot=(0.5, 1), amax=(1, 1)), img("#8a2c3c")],
             [node("Title", [full()] + text("Boss incoming!", 34, "#ffd0d0", bold=True, loc="T_HUD_Boss_Title"))]),
        node("Counts", [rect((0.5, 1), (0, -96), (700, 150), pivot=(0.5, 1))],
             brow("Total", 0, "T_HUD_Boss_Total", "Monsters spawned") + brow("Kill", -50, "T_HUD_Boss_Kill", "Monsters killed") +
             brow("Remain", -100, "T_HUD_Boss_Remain", "Monsters left")),
        node("Boss", [rect((0.5, 1), (0, -266), (700, 150), pivot=(0.5, 1))],
             brow("HP", 0, "T_HUD_Boss_HP", "Boss HP") + brow("Attack", -50, "T_HUD_Boss_Attack", "Boss attack") +
             brow("Speed", -100, "T_HUD_Boss_Speed", "Boss shot speed")),
        button("Btn_Ready", rect((0.5, 0), (0, 30), (320, 84), pivot=(0.5, 0)), "#3a8ee8", "OnClose", label_id="T_HUD_Boss_Ready", label_text="Ready",
               extra=[{"type": "UIInteractable"}]),
    ])]))

# ---------------------------------------------------------------- damage numbers, HP bar, buff icon
def damage(name, color, scale):
    digits = [node(n, [{"type": "SpriteRenderer", "sprite": "InGame/UI/Texture/Num_0", "size": [0.26 * scale, 0.43 * scale], "color": color, "sortingOrder": 50}])
              for n in ("Num_1", "Num_10", "Num_100", "Num_1000")]
    for i, d in enumerate(digits):
        d["transform"] = {"position": [-0.26 * scale * i, 0, 0]}
    return {"name": name, "components": [], "children": [{"name": "Number", "components": [{"type": "UIG_Damage"}], "children": digits}]}
save("Prefab/UIG_DamageNor", damage("UIG_DamageNor", "#ffffff", 1.0))
save("Prefab/UIG_DamageCri", damage("UIG_DamageCri", "#ff6040", 1.4))
save("Prefab/UIG_Gold", damage("UIG_Gold", "#ffd040", 0.9))

def bar(name, color, z):
    return {"name": name, "transform": {"position": [-0.5, 0, z]},
            "children": [{"name": "Fill", "transform": {"position": [0.5, 0, 0]},
                          "components": [{"type": "SpriteRenderer", "color": color, "size": [1, 0.12], "sortingOrder": 40 - int(z * 100)}]}]}
save("Prefab/UIG_HPBar", {"name": "UIG_HPBar", "transform": {"position": [0, 2.2, 0]},
    "components": [{"type": "UIG_HPBar", "Tr_HPBarBG": "BarBG", "Tr_HPBar": "Bar"}],
    "children": [{"name": "Back", "components": [{"type": "SpriteRenderer", "color": "#101010", "size": [1.06, 0.18], "sortingOrder": 38}]},
                 bar("BarBG", "#f0f0f0", -0.01), bar("Bar", "#e83a3a", -0.02)]})

save("Prefab/UIGE_Buff", node("UIGE_Buff", [rect((0, 1), (0, 0), (48, 48), pivot=(0, 1)), {"type": "UIGE_Buff", "Img_Icon": "Icon", "Img_Mask": "Mask", "Img_BG": "BG"}], [
    node("BG", [full(), img([1, 1, 1, 1], sprite="")]),
    node("Icon", [full((6, 6)), img([1, 1, 1, 1], sprite="", preserveAspect=True)]),
    node("Mask", [full(), img([0, 0, 0, 0.6], sprite=None, fillMethod=3, fillAmount=0)])]))

# ---------------------------------------------------------------- item-buff announcement clips
save("Anim/BuffDisplay_Random", {"parameters": [], "defaultState": "Show", "states": [{"name": "Show", "clip": {
    "length": 2.0, "curves": [
        {"path": "Icon", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.6, "value": [0, 0, 720]}]},
        {"path": "", "property": "scale", "interpolation": "smooth", "keys": [{"time": 0, "value": [0.6, 0.6, 1]}, {"time": 0.2, "value": [1, 1, 1]}, {"time": 0.6, "value": [1, 1, 1]}, {"time": 0.75, "value": [1.15, 1.15, 1]}, {"time": 0.9, "value": [1, 1, 1]}]},
        {"path": "Desc", "property": "active", "keys": [{"time": 0, "value": False}, {"time": 0.6, "value": True}]}],
    "events": [{"time": 0.6, "method": "OnEvent"}, {"time": 2.0, "method": "OnDeactiveSelf"}]}}]})
save("Anim/BuffDisplay_Single", {"parameters": [], "defaultState": "Show", "states": [{"name": "Show", "clip": {
    "length": 1.6, "curves": [{"path": "", "property": "scale", "interpolation": "smooth", "keys": [{"time": 0, "value": [0.7, 0.7, 1]}, {"time": 0.2, "value": [1, 1, 1]}]}],
    "events": [{"time": 1.6, "method": "OnDeactiveSelf"}]}}]})

# ---------------------------------------------------------------- the HUD
def announce(name, controller, with_icon, with_bg):
    kids = []
    if with_bg: kids.append(node("BG", [rect(pos=(-190, 0), size=(72, 72)), img([1, 1, 1, 1], sprite="")]))
    if with_icon: kids.append(node("Icon", [rect(pos=(-190, 0), size=(60, 60)), img([1, 1, 1, 1], sprite="", preserveAspect=True)]))
    kids.append(label("Desc", rect(pos=(50 if with_icon else 0, 0), size=(380 if with_icon else 500, 72)), "", 28, bold=True, align=3 if with_icon else 4, outline=[0, 0, 0, 1], wrap=True))
    return portrait(node(name, [rect((0.5, 1), (0, -150), (520, 96), pivot=(0.5, 1)), img([0.05, 0.08, 0.15, 0.85]),
                       {"type": "Animator", "controller": controller}, {"type": "UI_AniEvent"}], kids, active=False),
                    anchoredPosition=(0, -210))

# Portrait: the canvas scales from a 720 x 1280 reference, so the controls keep a thumb's size; the top row
# narrows to fit (level and HP panel, pause button, the timer under it) and the item announcements come below it.
hud = {"name": "UIG_Main", "components": [
    {"type": "Canvas", "sortOrder": 0, "referenceResolution": [1280, 720], "portraitReferenceResolution": [720, 1280]}, full(),
    {"type": "UIG_Main", "ContinuePrefab": {"Folder": 1, "Prefab": "UIGP_Continue"}, "ResultPrefab": {"Folder": 1, "Prefab": "UIGP_Result"},
     "PausePrefabPath": {"Folder": 1, "Prefab": "UIGP_Pause"}, "TutorialPrefabPath": {"Folder": 1, "Prefab": "UIGP_Tutorial"},
     "_Joystick": "Joystick", "LeftTop": "LeftTop", "BuffDisplay": "BuffDisplay",
     "AbilitySelectPrefab": {"Folder": 1, "Prefab": "UIGP_AbilitySelect"}, "DamageMng": ""},
    {"type": "UIG_DamageMng", "NumberImage": [f"InGame/UI/Texture/Num_{i}" for i in range(10)]}],
  "children": [
    # under every control: the red edge of a hit taken and of low hit points
    node("HurtEdge", [full(), img([0.9, 0.05, 0.05, 0], sprite="InGame/UI/Texture/Hud_Vignette"),
                      {"type": "UIG_HurtEdge", "Img_Edge": "HurtEdge", "LowHPSound": "Sound/SFX_LowHP"}]),
    # the way to the nearest monster off the screen (UIG_MonsterPointer places it at the screen's edge)
    node("MonsterPointer", [full(), {"type": "UIG_MonsterPointer", "Tr_Pointer": "MonsterPointer/Pointer",
                                     "T_Arrow": "MonsterPointer/Pointer/Arrow", "T_Distance": "MonsterPointer/Pointer/Distance"}], [
        node("Pointer", [rect(size=(76, 76)), img([0.11, 0.15, 0.25, 0.6], sprite=DISC)], [
            node("Arrow", [rect((0, 0), (0, 6), (0, 0), amax=(1, 1))] + text("", 40, "#ffb040", bold=True, outline=[0, 0, 0, 1])),
            label("Distance", rect((0.5, 0), (0, 14), (90, 24)), "", 18, outline=[0, 0, 0, 1])])]),
    node("Joystick", [full(), img([0, 0, 0, 0], sprite=None, ray=True),
                      {"type": "VirtualJoystick", "background": "Joystick/Ring", "handle": "Joystick/Ring/Knob", "radius": 90}], [
        node("Ring", [rect((0, 0), (200, 200), (220, 220)), img([1, 1, 1, 0.12], sprite=DISC)], [
            node("Rim", [full(), img([1, 1, 1, 0.4], sprite=RING)]),
            node("Knob", [rect(size=(96, 96)), img([1, 1, 1, 0.6], sprite=DISC)])])]),
    portrait(node("LeftTop", [rect((0, 1), (20, -20), (440, 150), pivot=(0, 1)),
                     {"type": "UIG_LeftTop", "T_HP": "LeftTop/HP/Value", "Slider_HP": "LeftTop/HP", "T_Exp": "LeftTop/Exp/Value", "T_Level": "LeftTop/Level",
                      "Slider_Exp": "LeftTop/Exp", "TrRootBuff": "LeftTop/Buffs", "BuffElementPrefab": "InGame/UI/Prefab/UIGE_Buff"}], [
        node("Level", [rect((0, 1), (0, 0), (120, 40), pivot=(0, 1))] + text("Lv. 1", 30, "#ffe680", align=3, bold=True, outline=[0, 0, 0, 1])),
        node("HP", [rect((0, 1), (0, -44), (440, 34), pivot=(0, 1)), img("#301418"), {"type": "Slider", "interactable": False, "value": 1, "fillRect": "LeftTop/HP/Fill"}], [
            node("Fill", [full(), img("#e83a3a")]),
            node("Value", [full()] + text("", 22, bold=True, outline=[0, 0, 0, 1]))]),
        node("Exp", [rect((0, 1), (0, -84), (440, 22), pivot=(0, 1)), img("#142030"), {"type": "Slider", "interactable": False, "value": 0, "fillRect": "LeftTop/Exp/Fill"}], [
            node("Fill", [full(), img("#3ac0e8")]),
            node("Value", [full()] + text("", 18, bold=True, outline=[0, 0, 0, 1]))]),
        node("Buffs", [rect((0, 1), (0, -114), (440, 48), pivot=(0, 1))])]), scale=0.9),
    # top right beside the pause button: the top middle is where the boss and its HP bar stand in the boss fight
    portrait(node("Timer", [rect((1, 1), (-116, -16), (300, 100), pivot=(1, 1)), {"type": "UIG_Timer", "T_Timer": "Timer/Time", "T_SpawnLevel": "Timer/Label"}], [
        label("Time", rect((1, 1), (0, 0), (300, 56), pivot=(1, 1)), "", 48, align=5, bold=True, outline=[0, 0, 0, 1]),
        label("Label", rect((1, 1), (0, -58), (300, 36), pivot=(1, 1)), "", 26, color="#8fc8ff", align=5, outline=[0, 0, 0, 1])]),
        anchoredPosition=(-20, -112), scale=0.8),
    # dark with a light rim: a mid grey vanished into the field behind it
    button("Btn_Pause", rect((1, 1), (-20, -20), (80, 80), pivot=(1, 1)), "#1c2740", "OnClick", target="Btn_Pause", label_text="II", size=34,
           extra=[{"type": "UIG_Pause"}], children=[node("Rim", [full(), img([1, 1, 1, 0.5], sprite=RING)])], sprite=DISC),
    node("Skill", [full(), {"type": "UIG_Skill", "Btn_Skill": "Skill/SkillRight/Btn_Skill", "Img_Cooltime": "Skill/SkillRight/Btn_Skill/Cooltime",
                            "TrSkillRight": "Skill/SkillRight", "TrSkillLeft": "Skill/SkillLeft", "Joystick": "Joystick"}], [
        node("SkillRight", [rect((1, 0), (-150, 150), (170, 170))], [
            node("Btn_Skill", [full(), img("#e8643a", sprite=DISC, ray=True), {"type": "Button", "onDown": [{"target": "Skill", "method": "OnDown"}], "onUp": [{"target": "Skill", "method": "OnUp"}]}], [
                node("Rim", [full(), img([1, 1, 1, 0.55], sprite=RING)]),
                node("Label", [full()] + text("Skill", 34, bold=True, loc="T_HUD_Skill", outline=[0, 0, 0, 1])),
                node("Cooltime", [full(), img([0, 0, 0, 0.6], sprite=DISC, fillMethod=3, fillAmount=0)])])]),
        node("SkillLeft", [rect((0, 0), (150, 150), (170, 170))])]),
    node("BuffDisplay", [full(), {"type": "UIG_BuffDisplay", "RootRandom": "BuffDisplay/Random", "Img_RandomIcon": "BuffDisplay/Random/Icon",
                                  "Img_RancomBG": "BuffDisplay/Random/BG", "T_RancomDesc": "BuffDisplay/Random/Desc",
                                  "RootRandomNoDebuff": "BuffDisplay/RandomNoDebuff", "Img_RandomNoDebuffIcon": "BuffDisplay/RandomNoDebuff/Icon",
                                  "T_RancomNoDebuffDesc": "BuffDisplay/RandomNoDebuff/Desc", "RootSingle": "BuffDisplay/Single",
                                  "T_SingleDesc": "BuffDisplay/Single/Desc"}], [
        announce("Random", "InGame/UI/Anim/BuffDisplay_Random", True, True),
        announce("RandomNoDebuff", "InGame/UI/Anim/BuffDisplay_Random", True, False),
        announce("Single", "InGame/UI/Anim/BuffDisplay_Single", False, False)]),
  ]}
save("Prefab/UIG_Main", hud)
