# The icon collection: the pictures in icons/ are compiled into the
# application library as a table of compressed images, reachable by name
# through the default MimeSourceFactory.

# Table order: the pictures first, then a "_1" twin of each, in this order.
set(icon_names editcopy editcut editpaste filenew fileopen filesave print redo searchfind undo)
set(icon_twins filenew fileopen filesave print undo redo editcut editcopy editpaste searchfind)

set(icon_pictures ${icon_names})
list(TRANSFORM icon_pictures PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/icons/)
list(TRANSFORM icon_pictures APPEND .png)
set(icon_table ${CMAKE_CURRENT_BINARY_DIR}/icontable.cpp)

add_custom_command(OUTPUT ${icon_table}
  COMMAND make_icon_table ${icon_table} ${icon_pictures} --twins ${icon_twins}
  DEPENDS make_icon_table ${icon_pictures}
  COMMENT "Compiling the icon collection"
  VERBATIM)
set_source_files_properties(${icon_table} PROPERTIES SKIP_AUTOGEN ON)

target_sources(sarvell_app PRIVATE
  imagecollection.cpp
  imagecollection.h
  mimesourcefactory.cpp
  mimesourcefactory.h
  ${icon_table})

# Nothing calls into imagecollection.cpp, whose static initialisation
# registers the collection: without this the linker would leave it out of the
# programs that link the library.
target_link_options(sarvell_app INTERFACE "LINKER:--undefined=sarvellEmbeddedImagesRegistered")
