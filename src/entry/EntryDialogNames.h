// The names of the entry dialog's controls (their objectName), as the dialog
// gives them and its tests find them. The labels in front of the boxes keep
// their names in the dialog's own table: nothing looks for them.
#pragma once

namespace EntryDialogNames {
inline constexpr char dateBox[] = "日期框_日程日期";
inline constexpr char kindList[] = "组合框_类型";
inline constexpr char startHourList[] = "组合框_开始_小时";
inline constexpr char startMinuteList[] = "组合框_开始_分钟";
inline constexpr char endHourList[] = "组合框_结束_小时";
inline constexpr char endMinuteList[] = "组合框_结束_分钟";
inline constexpr char titleBox[] = "编辑框_日程标题";
inline constexpr char contentBox[] = "编辑框_日程内容";
inline constexpr char passwordCheck[] = "选择框_是否密码";
inline constexpr char passwordBox[] = "编辑框_密码";
inline constexpr char confirmationLabel[] = "透明标签1";
inline constexpr char confirmationBox[] = "编辑框_确认密码";
inline constexpr char remindCheck[] = "选择框_是否提醒";
inline constexpr char followCheck[] = "选择框_是否关注";
inline constexpr char storeButton[] = "超级按钮_确定";
inline constexpr char resetButton[] = "超级按钮_重填";
inline constexpr char closeButton[] = "超级按钮_关闭";
} // namespace EntryDialogNames
