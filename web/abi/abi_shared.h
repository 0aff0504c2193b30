#pragma once
// What the facade's files share: the one session of the page, the buffer
// kerumina_out() answers (both in kerumina_abi.cpp), and a small JSON writer
// into it, enough for numbers, booleans, strings and nesting.

#include <cstdio>
#include <string>

#include "model/editsession.h"
#include "model/geometry.h"

kerumina::EditSession& AbiSession();
std::string& AbiOut();
// An outcome as the commands answer it (kerumina_abi.h).
int AbiEncode(const kerumina::Outcome& outcome);

namespace kerumina::abi {

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
inline std::string Quoted(const std::string& value) {
    std::string text = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text + '"';
}

class Json {
public:
    explicit Json(std::string& text) : text_(text) { text_.clear(); }
    Json& open(char bracket) {
        comma();
        text_ += bracket;
        first_ = true;
        return *this;
    }
    Json& close(char bracket) {
        text_ += bracket;
        first_ = false;
        return *this;
    }
    Json& key(const char* name) {
        comma();
        string(name);
        text_ += ':';
        first_ = true;
        return *this;
    }
    Json& num(long long value) {
        comma();
        text_ += std::to_string(value);
        return *this;
    }
    Json& flag(bool value) {
        comma();
        text_ += value ? "true" : "false";
        return *this;
    }
    Json& str(const std::string& value) {
        comma();
        string(value);
        return *this;
    }
    Json& rect(const Rect& r) {
        open('[').num(r.left).num(r.top).num(r.width).num(r.height);
        return close(']');
    }

private:
    void comma() {
        if (!first_) text_ += ',';
        first_ = false;
    }
    void string(const std::string& value) { text_ += Quoted(value); }
    std::string& text_;
    bool first_ = true;
};

}  // namespace kerumina::abi
