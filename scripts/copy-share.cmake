# Copies every folder of resources/ but the schema and the compressed USDA
# release (unpacked by the build) into the share folder.
file(GLOB entries RELATIVE ${SRC} ${SRC}/*)
foreach(e ${entries})
  if(NOT e STREQUAL "schema" AND NOT e STREQUAL "usda" AND IS_DIRECTORY ${SRC}/${e})
    file(COPY ${SRC}/${e} DESTINATION ${DST})
  endif()
endforeach()
