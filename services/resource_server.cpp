#include "services/resource_server.h"

#include <filesystem>

#include "base/files.h"
#include "services/promoted_apps.h"

namespace services {
namespace {

// The client asks for updates below this name. The folder may hold them at its top, as the package does.
constexpr std::string_view kUpdates = "Android_QuellRunResPublic/";

std::optional<std::string> ReadInside(const std::string& folder, const std::string& relative) {
    if (!files::StaysInside(relative)) return std::nullopt;
    std::error_code missing;
    const std::string file = std::filesystem::canonical(folder + "/" + relative, missing);
    if (missing || !file.starts_with((std::filesystem::canonical(folder) / "").string())) return std::nullopt;
    return files::IsFile(file) ? std::optional(files::ReadText(file)) : std::nullopt;
}

}  // namespace

WebReply ServeResource(const std::string& folder, const std::string& path) {
    std::optional<std::string> content = ReadInside(folder, path);
    if (!content && path.starts_with(kUpdates)) content = ReadInside(folder, path.substr(kUpdates.size()));
    if (!content) content = PromotedFile(path);
    return content ? WebReply{200, std::move(*content), "application/octet-stream"} : WebReply::NotFound();
}

}  // namespace services
