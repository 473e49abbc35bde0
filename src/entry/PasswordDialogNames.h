// The names of the password prompt's controls (their objectName), as the
// prompt gives them and its tests find them.
#pragma once

namespace PasswordDialogNames {
inline constexpr char picture[] = "图形按钮2";
inline constexpr char passwordBox[] = "编辑框_密码";
inline constexpr char confirmButton[] = "超级按钮_确定";
} // namespace PasswordDialogNames
