// Quoting of a text value pasted between single quotes of a statement.
#pragma once

#include "data/SqlQuoting.h"

#include <QString>

class TraceSink;

// Doubles every "'"; where the server reads backslash escapes, doubles every
// "\" and writes a NUL as "\0", the server's own escape, so the statement
// passes every C string on its way whole. Where it does not (QuotesOnly), a
// backslash stays as it is and a NUL, which no quoted text can hold there, is
// left out. Works on characters, so a double-byte character whose second byte
// happens to be 0x5C or 0x27 is left alone; the connection's character set
// (gbk) makes the server read it the same way.
// trace, when given, receives the call's "001_listpager_2001_003" trace.
QString escapeSqlText(const QString& text, TraceSink* trace = nullptr,
                      SqlQuoting quoting = SqlQuoting::BackslashEscapes);
