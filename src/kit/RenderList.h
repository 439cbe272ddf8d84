#pragma once

#include "platform/RenderList.h"

namespace kit {

using RenderList = platform::RenderList;
using RenderCommand = platform::RenderCommand;

}  // namespace kit
