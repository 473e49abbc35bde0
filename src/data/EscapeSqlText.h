// Quoting of a text value pasted between single quotes of a statement.
#pragma once

#include <QString>

class TraceSink;

// Doubles every "'" and then every "\". Works on characters, so a double-byte
// character whose second byte happens to be 0x5C or 0x27 is left alone; the
// connection's character set (gbk) makes the server read it the same way.
// trace, when given, receives the call's "001_listpager_2001_003" trace.
QString escapeSqlText(const QString& text, TraceSink* trace = nullptr);
