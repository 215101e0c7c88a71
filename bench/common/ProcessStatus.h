#pragma once

#include <fstream>
#include <string>

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when it is not there.
inline long long statusKilobytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stoll(line.substr(prefix.size()));
    }
    return 0;
}
