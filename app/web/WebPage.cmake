# The web build's `tossmark.js` + `tossmark.wasm` and its page, `index.html`. The WebAssembly file
# carries what the game reads (scenes, templates, settings, animations) under /data and the font
# at the path the game looks for it, so the page and Node load the same two files; the player's data lives in /userdata
# (IndexedDB). The same tossmark.js runs headless under Node (`node tossmark.js --headless ...`).
set(web_data "${PROJECT_SOURCE_DIR}/_Game")
set(web_font "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
target_link_options(tossmark PRIVATE
  -fwasm-exceptions
  -sENVIRONMENT=web,node
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,FS,ccall"
  # SHELL: keeps CMake from folding the repeated option names into one.
  "SHELL:--embed-file ${web_data}@/data/_Game"
  "SHELL:--exclude-file '*.cpp'" "SHELL:--exclude-file '*.h'" "SHELL:--exclude-file '*CMakeLists.txt'"
  "SHELL:--embed-file ${web_font}@${web_font}"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/node-pre.js")
set_target_properties(tossmark PROPERTIES SUFFIX ".js")
# A change of any data file must repack: the packer runs at link time.
file(GLOB_RECURSE web_data_files CONFIGURE_DEPENDS "${web_data}/*.json")
set_property(TARGET tossmark APPEND PROPERTY LINK_DEPENDS ${web_data_files} "${CMAKE_CURRENT_LIST_DIR}/node-pre.js")
configure_file("${CMAKE_CURRENT_LIST_DIR}/index.html" "${CMAKE_CURRENT_BINARY_DIR}/index.html" COPYONLY)
