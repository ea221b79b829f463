# Runs the layer checker against the real table on a small tree made for one case, and checks that it
# fails (or passes) and names the file, line and edge.
#   cmake -DCASE=<name> -DSOURCE_DIR=<repository> -DWORK_DIR=<scratch dir> -P LayerCheckCase.cmake
cmake_minimum_required(VERSION 3.25)

# Each case: the files of its tree (path, then content; "@" stands for a double quote), the expected
# exit ("fails" or "passes") and, for a failure, text the message must hold.
set(UpwardInclude_files
  core/Progress.cpp [=[#include @core/Progress.h@

#include @stages/StageManager.h@
]=]
  core/Progress.h [=[#pragma once
]=])
set(UpwardInclude_expect fails)
set(UpwardInclude_message
  [=[src/core/Progress.cpp:3: includes "stages/StageManager.h": core may not include stages, which sits above it]=])

set(SiblingBackends_files
  engine/headless/Backend.cpp [=[#include <SDL.h>
  #  include @engine/sdl/Window.h@
]=])
set(SiblingBackends_expect fails)
set(SiblingBackends_message
  [=[src/engine/headless/Backend.cpp:2: includes "engine/sdl/Window.h": engine/headless and engine/sdl are siblings]=])

set(WidgetReachesRenderer_files
  engine/ui/Text.cpp [=[#include @engine/ui/Text.h@
#include @engine/render/FontLibrary.h@
]=])
set(WidgetReachesRenderer_expect fails)
set(WidgetReachesRenderer_message
  [=[src/engine/ui/Text.cpp:2: includes "engine/render/FontLibrary.h": engine/ui may not include engine/render]=])

set(ServiceUsesEngine_files
  server/Main.cpp [=[#include @protocol/Score.h@
#include @engine/Debug.h@
]=])
set(ServiceUsesEngine_expect fails)
set(ServiceUsesEngine_message
  [=[src/server/Main.cpp:2: includes "engine/Debug.h": server may include only protocol]=])

set(ClimbingOut_files
  alphabet/Kana.cpp [=[#include @../ui/Menu.h@
]=])
set(ClimbingOut_expect fails)
set(ClimbingOut_message [=[src/alphabet/Kana.cpp:1: includes "../ui/Menu.h": climbs out of its folder]=])

set(UnlistedFolder_files
  gadgets/Gizmo.cpp [=[#include @engine/Debug.h@
]=])
set(UnlistedFolder_expect fails)
set(UnlistedFolder_message [=[src/gadgets/Gizmo.cpp: folder src/gadgets is not in cmake/layers.txt]=])

# Downward, own folder, a neighbour by bare name, the shared rectangle, a library header, a nested
# folder that belongs to its parent layer, and the service's protocol: all lawful.
set(LawfulTree_files
  engine/GameObject.h [=[#include @engine/ui/RectTransform.h@
]=]
  engine/ui/RectTransform.h [=[#pragma once
]=]
  engine/render/UiRenderer.cpp [=[#include @engine/ui/Text.h@
#include @engine/Engine.h@
]=]
  stages/StageUtils.cpp [=[#include @StageUtils.h@
#include @core/PlayerProgressManager.h@
#include @common/GameMode.h@
]=]
  scene/kit/Kit.cpp [=[#include @scene/kit/Kit.h@
#include @ui/MenuScreen.h@
#include @platform/Analytics.h@
]=]
  networking/WebApi.cpp [=[#include @protocol/Score.h@
#include @httplib.h@
]=]
  server/Main.cpp [=[#include @protocol/Score.h@
#include @server/Store.h@
]=])
set(LawfulTree_expect passes)

# --- run one case ---------------------------------------------------------------------------------
if(NOT DEFINED ${CASE}_expect)
  message(FATAL_ERROR "no layer check case named '${CASE}'")
endif()
set(tree "${WORK_DIR}/${CASE}")
file(REMOVE_RECURSE "${tree}")
file(MAKE_DIRECTORY "${tree}/src")
file(COPY "${SOURCE_DIR}/cmake/layers.txt" DESTINATION "${tree}/cmake")
set(files "${${CASE}_files}")
list(LENGTH files n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET files ${i} path)
  list(GET files ${j} content)
  string(REPLACE "@" "\"" content "${content}")
  file(WRITE "${tree}/src/${path}" "${content}")
endforeach()

execute_process(
  COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} -DTABLE=${tree}/cmake/layers.txt
          -P "${SOURCE_DIR}/cmake/CheckLayers.cmake"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(said "${out}${err}")
if(${CASE}_expect STREQUAL "passes")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${CASE}: the checker rejected a lawful tree:\n${said}")
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "${CASE}: the checker let the tree pass")
endif()
string(FIND "${said}" "${${CASE}_message}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${CASE}: expected the message to say\n  ${${CASE}_message}\nbut it said\n${said}")
endif()
