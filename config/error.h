// The base of every error the plug-in raises: nothing but a message.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace Plugin {

class Error : public std::exception {
public:
    explicit Error(const char* message) : message(message) {}
    explicit Error(std::string message) : message(std::move(message)) {}

    const char* what() const noexcept override { return message.c_str(); }

private:
    std::string message;
};

}  // namespace Plugin
