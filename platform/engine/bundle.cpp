/*
 * Packs assets into zip archives, opens such archives and decodes their entries on demand.
 * FromFile reads and checks everything through FromBytes, then LeaveOnDisk drops the raw data
 * again, and LoadAt fetches an entry's bytes from the kept archive when they are needed. The one
 * Library joins the parts: bundles enter its list when made and leave it when destroyed,
 * Assets::Find searches that list, and assets of unloaded bundles can wait in the Library for
 * SweepUnused.
 */
#include "engine/bundle.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <mutex>
#include <utility>

#include <map>
#include <ranges>

#include "base/files.h"
#include "engine/application.h"
#include "engine/register.h"
#include "engine/template.h"

namespace platform {
namespace {

constexpr const char* kIndex = "index.json";
// 256 MiB. The size that an archive states is held against this before memory is set aside for it.
constexpr uint64_t kLargestEntry = 256 << 20;

struct Library {
    // std::less<> lets a string_view be looked up without making a string of it.
    std::map<std::string, Assets::Decoder, std::less<>> decoders;
    // Not owned, and in the order of opening, which Assets::Find relies on.
    std::vector<Bundle*> open;
    std::vector<std::shared_ptr<Asset>> leftBehind;
    std::shared_ptr<Bundle> builtIn;
    Assets::Source fallback;
};

// Never destroyed: bundles held by statics close as the process ends.
Library& TheLibrary() {
    static Library& library = *new Library;
    return library;
}

// Turns a C function into a deleter type. An archive goes through zip_discard, so a scope left
// early writes nothing.
template <auto Free>
using FreeWith = decltype([](auto* pointer) { Free(pointer); });
using ZipSource = std::unique_ptr<zip_source_t, FreeWith<zip_source_free>>;
using ZipArchive = std::unique_ptr<zip_t, FreeWith<zip_discard>>;
using ZipFile = std::unique_ptr<zip_file_t, FreeWith<zip_fclose>>;

// Closes the file it holds unless it was handed on, whichever way its scope is left.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) close(descriptor_);
    }

    int Get() const { return descriptor_; }
    int Release() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_;
};

// The library fills in some statics at its first opening, and a second thread can find them half done.
std::mutex& Opening() {
    static std::mutex opening;
    return opening;
}

ZipArchive OpenArchive(const ZipSource& source, int flags) {
    const std::scoped_lock lock(Opening());
    ZipArchive archive(zip_open_from_source(source.get(), flags, nullptr));
    if (!archive) throw ContentError("not a bundle");
    // Source and archive each give up a hold of their own. This comes after the check because a
    // failed opening leaves the first hold with the caller.
    zip_source_keep(source.get());  // the archive took the first hold
    return archive;
}

Bytes ReadEntry(zip_t* archive, const std::string& name) {
    zip_stat_t stat;
    const ZipFile file(zip_fopen(archive, name.c_str(), 0));
    if (!file || zip_stat(archive, name.c_str(), 0, &stat) != 0 || stat.size > kLargestEntry) {
        throw ContentError(name + " is missing");
    }
    Bytes data(stat.size);
    char beyond;  // the checksum is compared on reading past the end
    const bool whole = data.empty() || zip_fread(file.get(), data.data(), data.size()) == std::ssize(data);
    // Past the end, a whole entry gives 0, a wrong checksum an error, and an entry longer than
    // stated gives 1.
    if (!whole || zip_fread(file.get(), &beyond, 1) != 0) throw ContentError(name + " is damaged");
    return data;
}

void AddEntry(zip_t* archive, const std::string& name, ByteView data) {
    constexpr uint16_t kFirstOfJanuary1980 = 1 << 5 | 1;
    // The bytes are not copied, so they must last until zip_close, which reads them.
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    const int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        throw ContentError("cannot add " + name + ": " + zip_strerror(archive));
    }
    // A fixed date instead of the current time keeps the output the same for equal entries. The
    // day fills the low five bits with the month above them, so 1 << 5 | 1 is 33.
    zip_file_set_dostime(archive, index, 0, kFirstOfJanuary1980, 0);
    // PNG data is compressed already, and deflating it again would gain next to nothing.
    if (AsText(data).starts_with("\x89PNG")) zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
}

bool SameName(std::string_view a, std::string_view b) {
    // A string_view need not end in a zero byte, so the comparison is bounded by the length, which
    // must be equal first.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string OnDisk(std::string path) {
    const std::string inPackage = Application::DataPath() + "!";
    // "<data path>!assets/x" becomes "<data path>/assets/x". Other paths pass unchanged.
    if (path.starts_with(inPackage)) path[inPackage.size() - 1] = '/';
    return path;
}

}  // namespace

Bytes Bundle::Write(const std::vector<BundleEntry>& entries) {
    const ZipSource buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr));
    ZipArchive archive = OpenArchive(buffer, ZIP_TRUNCATE);
    const std::string index = ToJson(entries).Dump();
    AddEntry(archive.get(), kIndex, AsBytes(index));
    for (const BundleEntry& entry : entries) AddEntry(archive.get(), "data/" + entry.name, entry.data);
    if (zip_close(archive.get()) != 0) throw ContentError(zip_strerror(archive.get()));
    // A successful zip_close has freed the archive; after a failed one the ZipArchive still
    // discards it. The buffer outlives both through the hold added in OpenArchive.
    static_cast<void>(archive.release());

    zip_stat_t stat;
    zip_source_stat(buffer.get(), &stat);
    Bytes bytes(stat.size);
    zip_source_open(buffer.get());
    zip_source_read(buffer.get(), bytes.data(), bytes.size());
    zip_source_close(buffer.get());
    return bytes;
}

std::shared_ptr<Bundle> Bundle::FromBytes(ByteView bytes) try {
    const ZipSource source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr));
    const ZipArchive archive = OpenArchive(source, ZIP_RDONLY);
    auto entries = FromJson<std::vector<BundleEntry>>(JsonValue::Parse(AsText(ReadEntry(archive.get(), kIndex))));
    for (BundleEntry& entry : entries) entry.data = ReadEntry(archive.get(), "data/" + entry.name);
    return std::make_shared<Bundle>(std::move(entries));
} catch (const std::runtime_error& error) {
    Log::Error(std::string("cannot read a bundle: ") + error.what());
    return nullptr;
}

std::shared_ptr<Bundle> Bundle::FromFile(const std::string& path) try {
    const std::string file = OnDisk(path);
    Descriptor descriptor(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (descriptor.Get() < 0) return FromBytes(files::ReadBytes(file));  // which says why
    // Read through the same descriptor that is kept, so that a file put in its place meanwhile is not mixed in.
    Bytes bytes;
    uint8_t chunk[1 << 16];
    for (ssize_t count; (count = read(descriptor.Get(), chunk, sizeof chunk)) != 0;) {
        if (count > 0) bytes.insert(bytes.end(), chunk, chunk + count);
        if (count < 0 && errno != EINTR) throw FileError("cannot read " + file);
    }
    auto bundle = FromBytes(bytes);
    // Without a bundle the descriptor is not released, and its destructor closes the file.
    if (bundle) bundle->LeaveOnDisk(descriptor.Release());
    return bundle;
} catch (const FileError& error) {
    Log::Error(error.what());
    return nullptr;
}

Later<std::shared_ptr<Bundle>> Bundle::FromFileAsync(std::string path) {
    return Later<std::shared_ptr<Bundle>>([path = std::move(path)] { return FromFile(path); });
}

// entries_ is declared before assets_ and so is filled first, which gives one empty slot for each
// entry.
Bundle::Bundle(std::vector<BundleEntry> entries) : entries_(std::move(entries)), assets_(entries_.size()) {
    TheLibrary().open.push_back(this);
}

Bundle::~Bundle() { std::erase(TheLibrary().open, this); }

// Most entries are decoded soon after the bundle opens, but a bundle of icons may hold dozens that are seldom shown.
void Bundle::LeaveOnDisk(int descriptor) {
    Descriptor owned(descriptor);
    ZipArchive archive;
    {
        const std::scoped_lock lock(Opening());
        archive.reset(zip_fdopen(owned.Get(), 0, nullptr));
    }
    // The entries then keep their data in memory, and onDisk_ stays empty.
    if (!archive) return;
    owned.Release();  // the archive closes it now
    // The shared_ptr takes zip_discard along as its deleter, so the header gets by with a bare
    // declaration of zip.
    file_ = std::move(archive);
    onDisk_.assign(entries_.size(), false);
    for (size_t i = 0; i < entries_.size(); ++i) {
        // An empty entry has nothing to read back.
        onDisk_[i] = !entries_[i].data.empty();
        entries_[i].data = Bytes();
    }
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> names;
    for (const BundleEntry& entry : entries_) names.push_back(entry.name);
    return names;
}

size_t Bundle::IndexOf(std::string_view name) const {
    const auto matches = [&](const BundleEntry& entry) {
        return SameName(entry.name, name) || SameName(Asset::Stem(entry.name), name);
    };
    // The first match in file order wins: "coin" finds "icons/Coin.png". With no match this is
    // entries_.size(), which LoadAt answers with null.
    return std::ranges::find_if(entries_, matches) - entries_.begin();
}

std::shared_ptr<Asset> Bundle::LoadAt(size_t index) {
    if (index >= entries_.size()) return nullptr;
    if (assets_[index]) return assets_[index];
    BundleEntry& entry = entries_[index];
    try {
        // onDisk_ is empty for a bundle that was made from bytes alone, hence the check of its
        // size.
        if (index < onDisk_.size() && onDisk_[index]) {
            onDisk_[index] = false;
            entry.data = ReadEntry(file_.get(), "data/" + entry.name);
        }
        assets_[index] = Assets::Decode(entry.kind, entry.settings, entry.data);
        assets_[index]->SetPath(entry.name);
        // Later calls get the decoded asset from its slot, so the raw parts can go.
        entry.settings = {};
        entry.data = Bytes();
    } catch (const std::runtime_error& error) {
        Log::Error(entry.name + ": " + error.what());
    }
    return assets_[index];
}

void Bundle::Unload(bool withObjects) {
    // Slots that were never decoded are null, and both branches pass over them.
    for (auto& asset : std::exchange(assets_, {})) {
        auto* asTemplate = dynamic_cast<Template*>(asset.get());
        if (withObjects && asTemplate) asTemplate->Discard();
        if (!withObjects && asset) TheLibrary().leftBehind.push_back(std::move(asset));
    }
    // With no entries left, a later Load gets index 0, which is out of range, and so null.
    entries_.clear();
    onDisk_.clear();
    file_.reset();
}

std::string_view Asset::Stem(std::string_view path) {
    path = path.substr(path.rfind('/') + 1);
    // Only the last extension goes: "fonts/a.b.ttf" gives "a.b". A name without a dot stays whole.
    return path.substr(0, path.rfind('.'));
}

REGISTER_ASSET(TextAsset)

std::shared_ptr<TextAsset> TextAsset::Decode(const JsonValue&, ByteView data) {
    auto asset = std::make_shared<TextAsset>();
    asset->data_.assign(data.begin(), data.end());
    return asset;
}

// emplace keeps what is there, so the first decoder registered for a kind stays.
void Assets::RegisterKind(std::string_view kind, Decoder decoder) { TheLibrary().decoders.emplace(kind, decoder); }

std::shared_ptr<Asset> Assets::Decode(std::string_view kind, const JsonValue& settings, ByteView data) {
    const auto decoder = TheLibrary().decoders.find(kind);
    if (decoder == TheLibrary().decoders.end()) throw ContentError("unknown kind of asset: " + std::string(kind));
    return decoder->second(settings, data);
}

std::shared_ptr<Asset> Assets::Find(std::string_view path) {
    // The bundle opened last wins. Names must match exactly here, unlike in Bundle::Load, and an
    // entry that is found but cannot be decoded gives null without a look at older bundles or the
    // fallback.
    for (Bundle* bundle : TheLibrary().open | std::views::reverse) {
        const auto entry = std::ranges::find(bundle->entries_, path, &BundleEntry::name);
        if (entry != bundle->entries_.end()) return bundle->LoadAt(entry - bundle->entries_.begin());
    }
    return TheLibrary().fallback ? TheLibrary().fallback(path) : nullptr;
}

void Assets::SetFallback(Source source) { TheLibrary().fallback = std::move(source); }

std::shared_ptr<Asset> Assets::LoadBuiltIn(std::string_view name) {
    auto& bundle = TheLibrary().builtIn;
    const std::string file = Application::DataPath() + "/builtin.ab";
    // Tried again at each call until the file is there and opens.
    if (!bundle && files::IsFile(file)) bundle = Bundle::FromFile(file);
    return bundle ? bundle->Load(name) : nullptr;
}

void Assets::SweepUnused() {
    // A count of 1 is this list's own hold. An asset used by another one in the list may have to
    // wait for a later sweep.
    std::erase_if(TheLibrary().leftBehind, [](const auto& asset) { return asset.use_count() == 1; });
}

void Assets::Reset() {
    // Decoders and the fallback stay, and the next LoadBuiltIn opens its bundle anew.
    TheLibrary().leftBehind.clear();
    TheLibrary().builtIn.reset();
}

}  // namespace platform
