// What a deployment must not share with another: made at random on its first start, and kept in its home.
#pragma once

#include <cstdint>
#include <string>

namespace services {

struct Secrets {
    std::string signSecret;
    int32_t checkConstant = 0;
    std::string keyFile;
    std::string certificateFile;  // self-signed, for the loopback address

    static Secrets LoadOrMake(const std::string& home);
};

// Neither can be guessed.
std::string RandomHex(size_t digits);
int64_t RandomNumber();

}  // namespace services
