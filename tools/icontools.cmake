# make_icon_table compiles app/icons into the program (app/icontable.cmake
# runs it); draw_icons draws those pictures: `cmake --build . --target
# regenerate-icons` remakes them in the source tree.
add_executable(make_icon_table ${CMAKE_CURRENT_LIST_DIR}/make_icon_table.cpp)
target_link_libraries(make_icon_table PRIVATE Qt6::Gui)

add_executable(draw_icons ${CMAKE_CURRENT_LIST_DIR}/draw_icons.cpp)
target_link_libraries(draw_icons PRIVATE Qt6::Gui)

add_custom_target(regenerate-icons
  COMMAND draw_icons ${PROJECT_SOURCE_DIR}/app/icons
  DEPENDS draw_icons
  COMMENT "Redrawing app/icons")
