# The pictures of the notification-area icon, the menus and the About window, drawn at build
# time by a program of our own, and built into the program as the library quillon_tray_pictures.
add_executable(quillon-make-tray-pictures ${CMAKE_CURRENT_LIST_DIR}/make_tray_pictures.cpp
                                          ${CMAKE_CURRENT_LIST_DIR}/picture_output.cpp)
target_link_libraries(quillon-make-tray-pictures PRIVATE Qt6::Gui JPEG::JPEG)
set_target_properties(quillon-make-tray-pictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

set(QUILLON_TRAY_PICTURES_DIR ${CMAKE_CURRENT_BINARY_DIR}/tray-pictures)
add_custom_command(
  OUTPUT ${QUILLON_TRAY_PICTURES_DIR}/tray_pictures_data.cpp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLON_TRAY_PICTURES_DIR}
  # Qt keeps a few allocations until exit; they are no fault of this step.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:quillon-make-tray-pictures> ${QUILLON_TRAY_PICTURES_DIR}
  DEPENDS quillon-make-tray-pictures
  COMMENT "Drawing the tray icon's, the menus' and the About window's pictures"
  VERBATIM)

add_library(quillon_tray_pictures STATIC ${QUILLON_TRAY_PICTURES_DIR}/tray_pictures_data.cpp)
target_include_directories(quillon_tray_pictures PUBLIC ${PROJECT_SOURCE_DIR})
