/*
 * Answers questions about the machine from system calls, asked anew each time. The one lasting
 * fact is the identifier, which lives in a file under the persistent data path, so that path must
 * be set before UniqueId is called.
 */
#include "engine/application.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <random>

#include "base/files.h"

namespace platform {
namespace {

utsname SystemNames() {
    utsname names{};
    uname(&names);
    return names;
}

}  // namespace

std::string DeviceInfo::Model() { return fmt::format("Desktop {}", SystemNames().machine); }
std::string DeviceInfo::Name() { return SystemNames().nodename; }
std::string DeviceInfo::OperatingSystem() { return fmt::format("{} {}", SystemNames().sysname, SystemNames().release); }
// Multiplied as long before the shift: 4194304 pages of 4096 bytes give 16384.
int DeviceInfo::MemoryMegabytes() { return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGE_SIZE) >> 20); }

std::string DeviceInfo::IpAddress() {
    char address[INET_ADDRSTRLEN] = "127.0.0.1";
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return address;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // An interface may have no address at all. The first IPv4 address that is not loopback
        // wins; without one the default above stays.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || entry->ifa_flags & IFF_LOOPBACK) continue;
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, address, sizeof address);
        break;
    }
    freeifaddrs(interfaces);
    return address;
}

std::string DeviceInfo::UniqueId() {
    const std::string file = Application::PersistentDataPath() + "/device_identifier";
    if (!files::IsFile(file)) {
        std::random_device chance;
        const std::string id = fmt::format("{:08x}{:08x}{:08x}{:08x}", chance(), chance(), chance(), chance());
        files::Replace(file, id, files::Access::OwnerOnly);
    }
    // Read back even on first use, so each call returns what the file holds.
    return files::ReadText(file);
}

}  // namespace platform
