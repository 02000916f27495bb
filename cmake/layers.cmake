# SPDX-License-Identifier: GPL-3.0-or-later

# The run core links no Qt Widgets: each core library's link closure is walked at configuration
# time, and a core library that reaches Qt Widgets, Qt Print Support (which brings the widgets in)
# or a library of the windows layer stops the configuration, naming the road that got there.

set(TESSELA_WINDOW_LINKS
  Qt6::Widgets Qt6::PrintSupport widgets report_window windows_common templates_window debt_window
  runs_window restos_window peripheral_window desk_window app)

function(_tessela_walk_links target road)
  get_property(seen GLOBAL PROPERTY _TESSELA_LINKS_SEEN)
  if(target IN_LIST seen)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _TESSELA_LINKS_SEEN ${target})
  if(target IN_LIST TESSELA_WINDOW_LINKS)
    message(FATAL_ERROR
      "The run core must not link the windows: ${road} reaches ${target}. Move what needs a "
      "window to the windows layer (see the README's \"Where things are\").")
  endif()
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  if(imported)
    return()
  endif()
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(link IN LISTS links interface)
    if(link AND NOT link MATCHES "^\\$<")
      _tessela_walk_links(${link} "${road} -> ${link}")
    endif()
  endforeach()
endfunction()

function(tessela_check_core_layers)
  foreach(core IN LISTS ARGN)
    if(NOT TARGET ${core})
      message(FATAL_ERROR "Core library ${core} is not defined")
    endif()
    set_property(GLOBAL PROPERTY _TESSELA_LINKS_SEEN "")
    _tessela_walk_links(${core} ${core})
  endforeach()
endfunction()
