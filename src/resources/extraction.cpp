// The first stage of the start-up: copies what the data folder lacks out of the package.
#include "base/files.h"
#include "core/debugger.h"
#include "core/utils.h"
#include "device/bridge.h"
#include "engine/application.h"
#include "engine/time.h"
#include "engine/web_request.h"
#include "resources/app_view.h"
#include "resources/asset_bundle_manager.h"
#include "resources/data_folder.h"
#include "resources/game_manager.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

// A part is closed once its sum reaches this, 20,971,520 bytes.
constexpr int kPartSize = 20 << 20;
constexpr size_t kComparisonsPerFrame = 15;

std::string BuiltInText(const std::string& name) {
    const auto asset = Assets::BuiltIn<TextAsset>(name);
    if (!asset) throw ContentError("the package has no \"" + name + "\"");
    return std::string(asset->Text());
}

// False, and logged, when the disk refuses.
bool Succeeds(const Action& fileWork) try {
    // Only a FileError turns into false; whatever else the work throws goes on to the caller.
    fileWork();
    return true;
} catch (const FileError& error) {
    Debugger::LogError(error.what());
    return false;
}

// Nothing when the phone's plugin fails.
std::optional<Bytes> ReadPackaged(const VerInfo& file) try {
    // Off Android the file is read directly, and a FileError from that goes up to the copying
    // routine. The empty result stands for a failed plugin call alone: a file of no bytes still
    // comes back as a value.
    if (Application::platform != RuntimePlatform::Android) return files::ReadBytes(Utils::AppContentPath() + file.path);
    return Bridge::Class(device_class::kAssetReader)->Call<Bytes>("loadFile", file.path);
} catch (const BridgeError&) {
    Debugger::LogError("复制报错！！！！！============" + file.filename());
    Debugger::LogError(file.filename() + " is copied with a web request instead");
    return {};
}

}  // namespace

void GameManager::CheckExtractResource() {
    if (AppConst::DebugMode || Application::platform == RuntimePlatform::WindowsPlayer) return OnResourceInited();
    vfManager().packageVersion = std::make_shared<VersionFile>(BuiltInText("files"), BuiltInText("md5_files"));
    AskServerVersion();  // now, so that the answer is in when the files are
    StartRoutine(CheckExtractResFile());
}

Routine GameManager::CheckExtractResFile() {
    // Looked at first, because loading the page makes that folder.
    const bool hadBundleFolder = files::IsFolder(Utils::DataPath() + AssetBundlePathResolver::BundleSaveDirName());

    AssetBundleManager::IsLoadFromPage = true;
    uiManager()->OpenUI("Login/Prefabs/InitView", UIFormType::Normal, UIFormShowMode::Normal,
                        UIFormLucenyType::Pentrate, UIFormShowType::AutoShow, UI3dCameraShowType::None);
    // Looked up again each frame, because the page may not be there yet when OpenUI returns.
    const auto page = [] { return uiManager()->Normal_Trans->Find("InitView"); };
    while (!page()) co_await NextFrame();
    AssetBundleManager::IsLoadFromPage = false;
    // Must be set before the comparison: without it OfferRetry shows no dialog, and
    // OffTheMainThread takes the worker from its node.
    appView_ = page()->Add<AppView>();
    co_await CompareAndExtract(hadBundleFolder);
}

Routine GameManager::CompareAndExtract(bool hadBundleFolder) {
    facade()->SendNotification(NotiConst::CHECK_RES, "check_start");
    co_await NextFrame();

    Common::abManager->RemoveAllLoadAssetBundle();
    const double began = Time::RealNow();
    try {
        // What an update that a kill or a failure cut short has left.
        std::function<void()> settle = data_folder::SettleUpdate;  // named: a temporary here is freed twice
        if (data_folder::HasStaging()) co_await OffTheMainThread(std::move(settle));
    } catch (const FileError& error) {
        Debugger::LogError(error.what());
        // Its retry settles, and copies no more than this start would have.
        co_return OfferRetry(kWriteFailed, {this, [=, this] { StartRoutine(CompareAndExtract(hadBundleFolder)); }});
    }
    Succeeds(data_folder::RemoveDrafts);  // what is left only takes room
    const auto package = vfManager().packageVersion;
    // Read only after the settle, since files may still move until that is done.
    const auto cache = data_folder::ReadCacheList();
    // The manager gets an empty list where there is none, so that copies have somewhere to be
    // entered. The local pointer stays null, which is what selects the full copy below.
    vfManager().cacheVersion = cache ? cache : std::make_shared<VersionFile>();

    std::vector<VerInfo> toCopy;
    if (!cache || !hadBundleFolder) {
        toCopy = package->filelist;
    } else if (package->version > cache->version || data_folder::WasFilledFromAnotherBuild(*package)) {
        // Compares the files on the disk, not the two lists, so a file that already matches is not
        // copied again. When neither condition holds, nothing is compared and toCopy stays empty.
        for (size_t i = 0; i < package->filelist.size(); ++i) {
            const VerInfo& file = package->filelist[i];
            if (!data_folder::Matches(Utils::DataPath() + file.path, file)) toCopy.push_back(file);
            // Waits at i = 0, 15, 30 and so on, so 31 files are spread over three waits.
            if (i % kComparisonsPerFrame == 0) co_await NextFrame();
        }
    }
    Debugger::Log(fmt::format("比对MD5文件总用时：{:.3f}", Time::RealNow() - began));
    total_extra_count = static_cast<int>(toCopy.size());
    co_await NextFrame();

    Debugger::Log(fmt::format("extra_list.count={}", total_extra_count));
    if (toCopy.empty()) {
        // A failure here is only logged, and the start goes on.
        Succeeds([&] { data_folder::RememberBuild(*package); });
        co_return CheckMD5File();
    }
    // Raised in memory only. The disk gets it in FinishExtraction, after every copy has succeeded,
    // so a start that is cut short leaves the old version there and the next one compares again.
    vfManager().cacheVersion->version = package->version;
    facade()->SendNotification(NotiConst::CHECK_RES, "check_ok");
    facade()->SendNotification(NotiConst::EXTRACT_START,
                               std::vector{VersionFileManager::GetFileTotalSize(toCopy), total_extra_count});
    cur_extra_count = 0;
    // A retry comes through here too; with the flag still set, its routines would skip every file.
    copyFailed_ = false;
    StartJiShi();
    StartExtraAllFiles(toCopy);
}

// The sum is tested before a file is added, so the last file may carry a part past the limit.
// Files of 15, 10 and 5 MiB give two parts: 15 + 10 = 25, then 5. An empty list gives no parts.
std::vector<PartVerInfo> GameManager::Partition(const std::vector<VerInfo>& files) {
    std::vector<PartVerInfo> parts;
    for (const VerInfo& file : files) {
        if (parts.empty() || parts.back().sum_file_size >= kPartSize) {
            parts.push_back({{}, 0, Utils::DataPath(), Utils::AppContentPath()});
        }
        parts.back().files_list.push_back(file);
        parts.back().sum_file_size += file.size;
    }
    return parts;
}

// Needs at least one file: with no parts no routine runs, and nothing would call FinishExtraction.
// The caller has dealt with the empty list before.
void GameManager::StartExtraAllFiles(const std::vector<VerInfo>& files) {
    const std::vector<PartVerInfo> parts = Partition(files);
    Debugger::LogError(fmt::format("分包个数=={}", parts.size()));
    for (const PartVerInfo& part : parts) StartRoutine(CheckExtractResFileHaveJar(part.files_list));
}

// Takes its list by value, because the parts it comes from are gone while the routine still waits
// between files.
Routine GameManager::CheckExtractResFileHaveJar(std::vector<VerInfo> extra_list) {
    for (const VerInfo& file : extra_list) {
        try {
            if (!copyFailed_) co_await CopyFromPackage(file);
        } catch (const FileError& error) {
            Debugger::LogError(error.what());
            // Shared by all the routines: after one failure the others copy no further files but
            // still count theirs, so that the total is reached.
            copyFailed_ = true;
        }
        // The wait comes before the count. After its last file a routine therefore counts and
        // tests the total without a pause, and only the last routine to end finds them equal. With
        // parts of 3 and 2 files, the first to end sees at most 4 of 5.
        if (!copyFailed_) co_await NextFrame();
        ++cur_extra_count;
        if (!copyFailed_) facade()->SendNotification(NotiConst::EXTRACT_DOING, file);
    }
    if (cur_extra_count == total_extra_count) FinishExtraction();
}

Routine GameManager::CopyFromPackage(VerInfo file) {
    const std::string outfile = Utils::DataPath() + file.path;
    if (const std::optional<Bytes> content = ReadPackaged(file)) {
        // Written first and listed second, so a write that throws leaves no entry behind.
        files::Replace(outfile, *content);
        co_return vfManager().cacheVersion->AddOneVerInfo(file);
    }
    // This copy stays off the cache list; the first load of the file puts it there.
    WebRequest request(Utils::AppContentPath() + file.path);
    co_await request.Done();
    // Thrown as a FileError so that the copying routine handles it like a refused write.
    if (!request.Error().empty()) throw FileError(request.Error());
    files::Replace(outfile, request.Data());
}

void GameManager::FinishExtraction() {
    // The list goes first: if writing it throws, the build is not remembered either.
    const auto record = [] {
        files::Replace(VersionFileManager::CacheListPath(), vfManager().cacheVersion->All_Save_Str());
        data_folder::RememberBuild(*vfManager().packageVersion);
    };
    // After a failed copy the record is not even tried, and the list on the disk stays as it was.
    const bool complete = !copyFailed_ && Succeeds(record);
    facade()->SendNotification(NotiConst::EXTRACT_END);
    if (!complete) return ExtractionFailed();
    Debugger::LogError("释放文件耗时: {0} s", static_cast<int>(GetUseTime()));
    CheckMD5File();
}

void GameManager::ExtractionFailed() {
    // Passing false makes the retry copy the package's whole list without comparing, including
    // what this attempt has already written.
    OfferRetry(kWriteFailed, {this, [this] { StartRoutine(CompareAndExtract(false)); }});
}

Routine GameManager::CheckExtractResFileNew() {
    // A reference to the manager's own pointer, so the new list assigned below becomes the
    // manager's as well.
    auto& cache = vfManager().cacheVersion = data_folder::ReadCacheList();
    if (!cache) {
        cache = std::make_shared<VersionFile>(AppConst::packageVersion().ToString());
        files::Replace(VersionFileManager::CacheListPath(), cache->All_Save_Str());
    }
    co_await NextFrame();
    CheckMD5File();
}

}  // namespace game
