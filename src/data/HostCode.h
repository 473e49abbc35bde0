// A code the host knows by its text (a message id, a trace id, a permission),
// as a type of its own per kind, so one kind cannot stand where another goes.
// A code is made from a literal only, and its shape is checked while compiling.
#pragma once

#include <QLatin1String>
#include <QString>

// Kind derives from HostCode<Kind>, gives a consteval constructor from a
// literal and hasShape(text), which tells whether the literal is of the kind.
template <typename Kind> class HostCode {
public:
    constexpr const char* text() const { return text_; }
    QString toString() const { return QString::fromLatin1(text_); }
    friend constexpr bool operator==(HostCode a, HostCode b) { return sameText(a.text_, b.text_); }

protected:
    consteval explicit HostCode(const char* text) : text_(text) {
        if (!Kind::hasShape(text))
            throw "not a code of this kind"; // a compile error: the constructor is consteval
    }

    // Whether text has the shape: '#' stands for any digit, every other
    // character for itself.
    static constexpr bool fits(const char* text, const char* shape) {
        for (; *shape != '\0'; ++shape, ++text) {
            const bool digitWanted = *shape == '#';
            if (digitWanted ? (*text < '0' || *text > '9') : *text != *shape)
                return false;
        }
        return *text == '\0';
    }

private:
    static constexpr bool sameText(const char* a, const char* b) {
        for (; *a != '\0' && *a == *b; ++a, ++b) {
        }
        return *a == *b;
    }

    const char* text_;
};
