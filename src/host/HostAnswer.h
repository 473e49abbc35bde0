// What the host's message box and notification answer, in the host's numbers.
#pragma once

// The button of the host's message box the user pressed.
enum class MessageBoxAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// What the user did with a notification: dealt with it, or asked again later.
enum class NotificationAnswer { RemindLater = 1, DealtWith = 3 };
