# Each layer gets an include root that holds only its own folder, so a target can reach
# the headers of a layer only by linking it: platform/ cannot see library/ or _Game/.
function(tossmark_layer_include_root layer out_var)
  set(root "${CMAKE_BINARY_DIR}/include/${layer}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${layer}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${layer}" "${root}/${layer}" SYMBOLIC)
  endif()
  set(${out_var} "${root}" PARENT_SCOPE)
endfunction()
