# The browser build of the game: quorvane.html with its .js, .wasm and .data (the assets, the generated
# sounds and the fonts, at the paths the desktop build reads them from), on a page of our own.
set(QV_WEB_PAGE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/quorvane/web)
set_target_properties(quorvane PROPERTIES SUFFIX .html)
set(QV_WEB_FONTS /usr/share/fonts/truetype/nanum/NanumGothic.ttf /usr/share/fonts/truetype/nanum/NanumGothicBold.ttf
                 /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(QV_WEB_PRELOAD)
foreach(file ${PROJECT_SOURCE_DIR}/assets ${QV_GENERATED_ASSETS_DIR} ${QV_WEB_FONTS})
  list(APPEND QV_WEB_PRELOAD "SHELL:--preload-file ${file}@${file}")
endforeach()
target_link_options(quorvane PRIVATE
  ${QV_WEB_PRELOAD} --shell-file ${QV_WEB_PAGE_DIR}/shell.html -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS)
add_dependencies(quorvane sounds)
set_property(TARGET quorvane APPEND PROPERTY LINK_DEPENDS ${QV_WEB_PAGE_DIR}/shell.html)
# The page's script sits beside the page.
add_custom_command(TARGET quorvane POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${QV_WEB_PAGE_DIR}/page.js $<TARGET_FILE_DIR:quorvane>/page.js VERBATIM)
