// The host functions as a host user sees them: C linkage, GBK texts.
#pragma once

#include <cstdint>

extern "C" {
void 外部接口_错误报告(const char* traceId, const char* context, const char* version);
void 外部接口_日志报告(std::intptr_t handle, const char* staff, const char* module, const char* operationCode,
                       const char* text);
void 外部接口_开始事务(std::intptr_t handle, const char* table);
void 外部接口_保存事务(std::intptr_t handle, const char* table);
void 外部接口_回滚事务(std::intptr_t handle, const char* table);

// Here and below, returned text is GBK and stays owned by the function: copy it before calling the
// same function again.
const char* 外部接口_取服务器时间(std::intptr_t handle);
int 外部接口_版本需求检查(std::intptr_t handle, const char* requirements);
const char* 外部接口_取主标题(std::intptr_t handle);
const char* 外部接口_取副标题(std::intptr_t handle, const char* menu);
// The integer is a MYSQL_RES pointer, which the caller releases with mysql_free_result. Zero
// stands for a failed query and also for a statement that has no result set.
std::intptr_t 外部接口_多项查询(std::intptr_t handle, const char* sql);
const char* 外部接口_单项查询(std::intptr_t handle, const char* sql, const char* field);
// Answers 1 when done and 0 on an error. An update or delete that matched no row also counts as 0.
int 外部接口_执行语句(std::intptr_t handle, const char* sql);
const char* 外部接口_取权限(std::intptr_t handle, const char* staff, const char* menu);
// Needs no handle, as it only compares text: "04" is found in "01,03,04,05", but "0" is not.
int 外部接口_是否有某权限(const char* permissionText, const char* code);
int 外部接口_信息框(std::intptr_t handle, const char* messageId, const char* extraText);

const char* 外部接口_取配置(std::intptr_t handle, const char* key, const char* module);

const char* 外部接口_取默认方案编号(std::intptr_t handle, const char* owner, const char* staff);
const char* 外部接口_筛选(std::intptr_t handle, const char* owner, const char* staff, const char* baseQuery);
int 外部接口_取记录总数(std::intptr_t handle, const char* sql, const char* scheme);
int 外部接口_刷新超表(std::intptr_t handle, std::intptr_t listWindow, const char* scheme, const char* sql,
                      int flag, int page, const char* staff);
}
