# A stand-in for the window manager in the end-to-end tests: closes a window
# and pings it the way a window manager does. Built only where Xlib is found,
# so the viewer still builds on a machine without the X development files.
find_package(X11)
if(X11_FOUND)
  add_executable(e2e_wm e2e_wm.cpp)
  target_link_libraries(e2e_wm PRIVATE X11::X11)
endif()
