// Numbers typed into the settings dialog's boxes: the leading decimal number of
// the text ("2.5" -> 2.5, "3行" -> 3); a text that does not start with one reads 0.
#pragma once

#include <QString>

double readNumber(const QString& text);
// readNumber truncated toward zero and kept within the 32-bit range.
int readTruncatedNumber(const QString& text);
