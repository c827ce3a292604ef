# The browser build of the game: quorvane.html with its .js, .wasm and .data, on a page of our own. The
# .data holds the assets, the generated models, the sounds as Ogg Vorbis and the fonts cut to the game's glyphs
# (scripts/web/pack-assets.sh), each at the path the desktop build reads it from.
set(QV_WEB_PAGE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/quorvane/web)
set_target_properties(quorvane PROPERTIES SUFFIX .html)
set(QV_WEB_FONTS /usr/share/fonts/truetype/nanum/NanumGothic.ttf /usr/share/fonts/truetype/nanum/NanumGothicBold.ttf
                 /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(QV_WEB_PACKED ${CMAKE_BINARY_DIR}/web-assets)
file(GLOB_RECURSE QV_WEB_TEXTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.csv ${PROJECT_SOURCE_DIR}/assets/*.json)
add_custom_command(
  OUTPUT ${QV_WEB_PACKED}/.packed
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/web/pack-assets.sh ${QV_WEB_PACKED} ${PROJECT_SOURCE_DIR}/assets:${PROJECT_SOURCE_DIR}/game
          ${QV_GENERATED_ASSETS_DIR} ${QV_WEB_FONTS}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web/pack-assets.sh ${QV_GENERATED_ASSETS_DIR}/Sound/.generated ${QV_WEB_TEXTS}
  COMMENT "Packing the sounds and fonts for the browser"
  VERBATIM)
add_custom_target(web_assets DEPENDS ${QV_WEB_PACKED}/.packed)
add_dependencies(web_assets sounds)
set(QV_WEB_PRELOAD "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@${PROJECT_SOURCE_DIR}/assets"
                   "SHELL:--preload-file ${QV_WEB_PACKED}/Sound@${QV_GENERATED_ASSETS_DIR}/Sound"
                   "SHELL:--preload-file ${QV_GENERATED_ASSETS_DIR}/InGame/Model@${QV_GENERATED_ASSETS_DIR}/InGame/Model")
foreach(font ${QV_WEB_FONTS})
  get_filename_component(name ${font} NAME)
  list(APPEND QV_WEB_PRELOAD "SHELL:--preload-file ${QV_WEB_PACKED}/fonts/${name}@${font}")
endforeach()
target_link_options(quorvane PRIVATE
  ${QV_WEB_PRELOAD} --shell-file ${QV_WEB_PAGE_DIR}/shell.html -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS)
add_dependencies(quorvane web_assets models)
set_property(TARGET quorvane APPEND PROPERTY LINK_DEPENDS ${QV_WEB_PACKED}/.packed)
set_property(TARGET quorvane APPEND PROPERTY LINK_DEPENDS ${QV_GENERATED_ASSETS_DIR}/InGame/Model/.generated)
set_property(TARGET quorvane APPEND PROPERTY LINK_DEPENDS ${QV_WEB_PAGE_DIR}/shell.html)
# The page's script sits beside the page.
add_custom_command(TARGET quorvane POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${QV_WEB_PAGE_DIR}/page.js $<TARGET_FILE_DIR:quorvane>/page.js VERBATIM)
