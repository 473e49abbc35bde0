// The host functions of the skin and window libraries, as a host user sees them.
#pragma once

#include <cstdint>

extern "C" {
const char* 外部接口_界面色_取子窗口图片();
const char* 外部接口_界面色_取工具条图片组();
const char* 外部接口_界面色_取超级按钮图片组();
int 外部接口_界面色_取背景颜色();
int 外部接口_界面色_取边框颜色();
int 外部接口_通知(std::intptr_t handle, const char* fromStaff, const char* toStaff, const char* title,
                  const char* text, const char* module, const char* menu, int entryId);
void 外部接口_帮助(std::intptr_t handle, const char* staff, const char* menu, const char* moduleNumber);
void 外部接口_关于(std::intptr_t handle, const char* title, const char* version);
}
