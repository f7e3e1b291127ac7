# The layering test: no engine library can reach a Qt Widgets header.
#
# For each engine library, a probe source that includes <QPushButton> is compiled with exactly
# what a user of that library is given (its include folders, definitions and flags, through its
# link interface). The probes are never built: the test takes their commands from
# compile_commands.json and runs them, and an engine library passes when its probe finds no
# such header. The probe of the widget layer (rw_ui) must compile, so that a check that can no
# longer see a widget fails too. The test also looks for includes spelt with the module's
# folder (<QtWidgets/...>, <QtPrintSupport/...>), which the common Qt include folder lets through,
# and that the programs without windows (rwcli) load no widget module's shared library.
#
# What each library links, directly or through another, is written to a file at configure
# time, and the test holds it against the link rules below (a library pattern, then what it must
# not reach).
set(RW_LINK_RULES
  # The back ends take the output's settings, never the report options or what lies below them.
  "rw_output*=rw_report_*"
  "rw_output*=rw_gedcom*"
  "rw_output*=rw_store"
  # The report run asks the session for its file targets: only the session (press) links the
  # back ends of files; the web site's back end is the run's own.
  "rw_report_*=rw_output_text"
  "rw_report_*=rw_output_pdf"
  "rw_report_*=rw_output_docx"
  "rw_report_*=rw_output_printer"
)

# Headers that only some folders of src/ may include: the marks of report text are read by the
# report libraries and the back ends alone (the store's list separators are core's own).
set(RW_PRIVATE_HEADERS
  "core/ReportMarks.h=report,output"
)
# The editor's main window is reached by its own files alone: the commands of its menus and
# buttons, which it makes and owns (and the program's main(), outside src/). A dialog is handed
# what it needs of the window: EditorWindows' MainWindowServices.
set(rw_main_window_files
  WeaveMainWindow.cpp MainCommands.cpp BranchCommands.cpp CheckCommands.cpp MergeCommands.cpp
  PreferencesCommands.cpp RecordActions.cpp TreeFrameButtons.cpp DataViews.cpp)
list(TRANSFORM rw_main_window_files PREPEND "ui/weave/main/")
list(JOIN rw_main_window_files "," rw_main_window_files)
list(APPEND RW_PRIVATE_HEADERS "ui/weave/main/WeaveMainWindow.h=${rw_main_window_files}")

# Folders of src/ that include no header of another: the back ends know nothing of the report
# engine, not even a header-only part of it (what both read lives in core).
set(RW_REFUSED_INCLUDES
  "output=report"
)

# Folders of src/ that hold no writable view of the record store: the windows read records
# through const tables and change them through the edits of src/edit, which mark the project
# changed and keep Cancel exact.
set(RW_READ_ONLY_STORE
  "ui"
)

# Folders of src/ whose sources include headers of ours only from the folders their README's
# "May depend on:" sentence names (and from their own library): the groups of the editor's
# windows, each a library that depends only on the groups below it.
set(RW_NAMED_INCLUDES
  "ui/weave"
)

# The rw_ libraries that lib links, directly or through another, in out.
function(rw_link_closure lib out)
  set(seen)
  set(todo ${lib})
  while(todo)
    list(POP_FRONT todo current)
    get_target_property(links ${current} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      if(link MATCHES "^rw_" AND TARGET ${link} AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND todo ${link})
      endif()
    endforeach()
  endwhile()
  list(SORT seen)
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(rw_layering_test)
  get_property(engine GLOBAL PROPERTY RW_ENGINE_LIBRARIES)
  set(probes)
  set(folders)
  foreach(lib IN LISTS engine rw_ui)
    set(probe ${CMAKE_CURRENT_BINARY_DIR}/layering/${lib}.cpp)
    file(CONFIGURE OUTPUT ${probe} CONTENT "#include <QPushButton>\n")
    add_library(${lib}_layering_probe OBJECT EXCLUDE_FROM_ALL ${probe})
    target_link_libraries(${lib}_layering_probe PRIVATE ${lib})
    if(lib STREQUAL "rw_ui")
      list(APPEND probes "--widgets=${probe}")
    else()
      list(APPEND probes "--engine=${probe}")
      list(APPEND folders "--sources=$<TARGET_PROPERTY:${lib},SOURCE_DIR>")
    endif()
  endforeach()
  get_property(widgets GLOBAL PROPERTY RW_WIDGETS_LIBRARIES)
  set(closures "")
  foreach(lib IN LISTS engine widgets)
    rw_link_closure(${lib} reached)
    list(JOIN reached " " reached)
    string(APPEND closures "${lib}: ${reached}\n")
  endforeach()
  set(links ${CMAKE_CURRENT_BINARY_DIR}/layering/links.txt)
  file(WRITE ${links} "${closures}")
  # Each library's folder under src/, the folders of what it links itself and of what it reaches
  # through them: the "May depend on:" sentence of the folder's README names all of the first
  # and none outside the two.
  set(folder_lines "")
  foreach(lib IN LISTS engine widgets)
    get_target_property(links_of ${lib} LINK_LIBRARIES)
    set(direct)
    foreach(link IN LISTS links_of)
      if(link MATCHES "^rw_" AND TARGET ${link})
        list(APPEND direct ${link})
      endif()
    endforeach()
    rw_link_closure(${lib} reached)
    set(line)
    foreach(part IN ITEMS ${lib} "|" ${direct} "|" ${reached})
      if(part STREQUAL "|")
        list(APPEND line "|")
      else()
        get_target_property(dir ${part} SOURCE_DIR)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${dir})
        list(APPEND line ${folder})
      endif()
    endforeach()
    list(JOIN line " " line)
    string(APPEND folder_lines "${line}\n")
  endforeach()
  set(folder_file ${CMAKE_CURRENT_BINARY_DIR}/layering/folders.txt)
  file(WRITE ${folder_file} "${folder_lines}")
  set(rules)
  foreach(rule IN LISTS RW_LINK_RULES)
    list(APPEND rules "--forbid=${rule}")
  endforeach()
  foreach(rule IN LISTS RW_PRIVATE_HEADERS)
    list(APPEND rules "--private=${rule}")
  endforeach()
  foreach(rule IN LISTS RW_REFUSED_INCLUDES)
    list(APPEND rules "--refuse=${rule}")
  endforeach()
  foreach(folder IN LISTS RW_READ_ONLY_STORE)
    list(APPEND rules "--read-only-store=${folder}")
  endforeach()
  foreach(folder IN LISTS RW_NAMED_INCLUDES)
    list(APPEND rules "--named-includes=${folder}")
  endforeach()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME Layering.EngineLibrariesReachNoWidgets
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check-layering.py
      ${PROJECT_BINARY_DIR}/compile_commands.json ${probes} ${folders}
      --headless=$<TARGET_FILE:rwcli> --links=${links} --folders=${folder_file}
      --root=${PROJECT_SOURCE_DIR}/src ${rules})
  # The check's rules, each on a small tree that breaks it and one that keeps it.
  add_test(NAME Layering.EachRuleFindsItsFault
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tests/layering/check_layering_test.py
      ${PROJECT_SOURCE_DIR}/scripts/check-layering.py)
endfunction()
