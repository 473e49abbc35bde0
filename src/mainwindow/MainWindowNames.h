// The names of the main window's controls (their objectName): the window gives
// them, its layout keys its boxes by them, tests and tools find the controls by
// them.
#pragma once

namespace MainWindowNames {
// These strings are keys as well as object names, so each must be unique: two equal ones would
// share a single box in the layout's hash. They hold non-ASCII text and are turned into QString as
// UTF-8, so the file has to be saved and compiled in that encoding.
inline constexpr char smallPicture[] = "标签_小图";
inline constexpr char banner[] = "图片框1";
inline constexpr char toolBar[] = "工具条";
inline constexpr char searchGroup[] = "分组框1";
inline constexpr char searchCaption[] = "透明标签1";
inline constexpr char searchBox[] = "编辑框_查询";
inline constexpr char fuzzyBox[] = "选择框_是否模糊";
inline constexpr char searchButton[] = "超级按钮_查询";
inline constexpr char filterButton[] = "超级按钮_筛选";
inline constexpr char calendarGroup[] = "分组框2";
inline constexpr char monthLabel[] = "透明标签_当前月份";
inline constexpr char calendarGrid[] = "高级表格_月历";
inline constexpr char yearBox[] = "编辑框_年份";
inline constexpr char monthBox[] = "组合框_月份";
inline constexpr char todayButton[] = "超级按钮_今天";
inline constexpr char followedGroup[] = "分组框3";
inline constexpr char followedList[] = "超级列表框_关注日程";
inline constexpr char splitter[] = "分隔条_纵向";
inline constexpr char tabControl[] = "高级选择夹";
inline constexpr char dateGrid[] = "高级表格_当前日期";
inline constexpr char weekGrid[] = "高级表格_当前星期";
inline constexpr char monthGrid[] = "高级表格_当前月份";
inline constexpr char queryList[] = "超级列表框_查询列表";
inline constexpr char pagerBar[] = "外形框_外形";
inline constexpr char statusBar[] = "状态条1";
// The names from here on have no entry in designBoxes. Looking one up there with the hash's
// operator[] would insert an empty box.
inline constexpr char firstButton[] = "超级按钮_首页";
inline constexpr char previousButton[] = "超级按钮_上页";
inline constexpr char nextButton[] = "超级按钮_下页";
inline constexpr char lastButton[] = "超级按钮_尾页";
// This caption, the two units and the other two captions below have no pointer in
// MainWindowControls, so the object name is the way to reach them from outside the window.
inline constexpr char jumpCaption[] = "标签3";
inline constexpr char jumpBox[] = "组合框_跳到";
inline constexpr char jumpUnit[] = "页数3";
inline constexpr char positionCaption[] = "标签9";
inline constexpr char pageLabel[] = "标签_页";
inline constexpr char pageUnit[] = "页数1";
inline constexpr char rowsCaption[] = "标签10";
inline constexpr char rowLabel[] = "标签_行";
} // namespace MainWindowNames
