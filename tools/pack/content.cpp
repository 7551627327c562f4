/*
 * Finds the files of the content folder and builds JSON documents out of reusable pieces. Json
 * parses a document, and Expand replaces every object that has an "include" by the piece it names.
 * Include takes the steps in a fixed order: fill in the parameters, expand the includes inside the
 * piece, apply the overrides, then merge the remaining members of the including object on top. The
 * list of files is read once in the constructor and only searched afterwards.
 */
#include "pack/content.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/files.h"

namespace pack {
namespace {

// Stops a piece that includes itself, directly or through others, before the recursion runs out of
// stack. An honest chain this deep gets the same error.
constexpr int kDeepestInclude = 32;

const JsonValue& Parameter(const JsonValue& parameters, std::string_view name) {
    if (!parameters.Has(name)) throw Error("unknown parameter \"" + std::string(name) + "\"");
    return parameters[name];
}

// Sums and products of numbers and parameters: "$height / 2 - 40".
class Formula {
public:
    // Keeps only a view of the text, so the string must live until Value returns.
    Formula(std::string_view text, const JsonValue& parameters) : rest_(text), parameters_(parameters) {}

    JsonValue Value() {
        double sum = Product();
        while (!rest_.empty()) {
            // A minus is left in place for Factor, which reads it as a negation. With $height at
            // 100, "$height / 2 - 40" gives the product 50, then the product -40, and the sum 10.
            if (rest_[0] != '-' && !Skip('+')) throw Error("bad formula at \"" + std::string(rest_) + "\"");
            sum += Product();
        }
        // A whole result becomes an integer, so 10 is written as 10 and not as a fraction.
        return sum == std::round(sum) ? JsonValue(std::llround(sum)) : JsonValue(sum);
    }

private:
    // Spaces are dropped even if the sign does not follow. Value and Factor count on this when
    // they look at the first character afterwards.
    bool Skip(char sign) {
        while (rest_.starts_with(' ')) rest_.remove_prefix(1);
        if (!rest_.starts_with(sign)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    double Product() {
        // Works from left to right, so "12 / 2 * 3" is 18.
        for (double product = Factor();;) {
            if (Skip('*')) {
                product *= Factor();
            } else if (Skip('/')) {
                product /= Factor();
            } else {
                return product;
            }
        }
    }

    double Factor() {
        if (Skip('-')) return -Factor();
        const bool named = Skip('$');
        // A word ends at a space or sign, so a parameter with "-" in its name cannot be used in a
        // formula, nor can a number like 1e-3.
        const std::string_view word = rest_.substr(0, rest_.find_first_of(" +-*/"));
        rest_.remove_prefix(word.size());
        if (named) return Parameter(parameters_, word).AsDouble();
        double number = 0;
        const auto [end, failure] = std::from_chars(word.begin(), word.end(), number);
        // Text left over after the number is refused as well, as in "12px".
        if (failure != std::errc() || end != word.end()) throw Error("bad number \"" + std::string(word) + "\"");
        return number;
    }

    std::string_view rest_;
    const JsonValue& parameters_;
};

// A string takes one of three forms. After "=" it is a formula and gives a number. "$size" as the
// whole string gives the parameter itself with its type, be it a list or an object. Otherwise each
// "${size}" is replaced inside the text, and the result stays a string.
JsonValue FillText(std::string text, const JsonValue& parameters) {
    if (text.starts_with('=')) return Formula(text.substr(1), parameters).Value();
    if (text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1]))) {
        return Parameter(parameters, text.substr(1));
    }
    for (const auto& [name, value] : parameters.AsObject()) {
        const std::string mark = "${" + name + "}";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            const std::string filling = value.IsString() ? value.AsString() : value.Dump();
            text.replace(at, mark.size(), filling);
            // Goes on behind the filling, or a value that contains its own mark would be replaced
            // forever.
            at += filling.size();
        }
    }
    return text;
}

// Drops an element whose "if" is null, false or empty.
bool IsLeftOut(JsonValue& element) {
    if (!element.IsObject() || !element.Has("if")) return false;
    const JsonValue condition = element["if"];
    // The condition is removed from elements that stay too, so it does not reach the finished
    // document.
    element.Erase("if");
    return condition.IsNull() || condition == false || condition == "";
}

void Fill(JsonValue& value, const JsonValue& parameters) {
    if (value.IsString()) {
        value = FillText(value.AsString(), parameters);
    } else if (value.IsArray()) {
        JsonValue::Array kept;
        for (JsonValue& element : value.AsArray()) {
            Fill(element, parameters);
            // The element is filled first, so that a condition such as "$shown" has its value by
            // now. Only elements of arrays can be left out this way.
            if (!IsLeftOut(element)) kept.push_back(std::move(element));
        }
        value = std::move(kept);
    } else if (value.IsObject()) {
        // A null that is written out stays: it takes a member away from a piece included here.
        JsonValue::Object kept;
        for (auto& [name, member] : value.AsObject()) {
            // Has to be noted before Fill changes the member. A member that turns null through a
            // parameter is dropped, but "if" is kept for IsLeftOut to judge.
            const bool stays = member.IsNull() || name == "if";
            Fill(member, parameters);
            if (stays || !member.IsNull()) kept.emplace_back(name, std::move(member));
        }
        value = std::move(kept);
    }
}

// Null removes a member, objects are merged member by member, and the three lists of parts named
// below grow at the end. Anything else is replaced, other lists included.
void Merge(JsonValue& target, const JsonValue& changes) {
    for (const auto& [name, change] : changes.AsObject()) {
        JsonValue& member = target.Member(name);
        if (change.IsNull()) {
            target.Erase(name);
        } else if (change.IsObject() && member.IsObject()) {
            Merge(member, change);
        } else if (member.IsArray() && (name == "children" || name == "parts" || name == "paint")) {
            for (const JsonValue& element : change.AsArray()) member.AsArray().push_back(element);
        } else {
            member = change;
        }
    }
}

// Follows names separated by "/": for "body/arm" it finds the child "body" and then looks for
// "arm" below it. The first child with the name is taken. The result refers into the tree, so
// merging into it changes the piece itself.
JsonValue& Descendant(JsonValue& node, std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    if (node.Has("children")) {
        for (JsonValue& child : node.Member("children").AsArray()) {
            if (child["name"] == first) return first == path ? child : Descendant(child, path.substr(first.size() + 1));
        }
    }
    throw Error("no node \"" + std::string(first) + "\" to override");
}

}  // namespace

void AllowOnly(const JsonValue& object, const std::vector<std::string_view>& names) {
    for (const auto& [name, value] : object.AsObject()) {
        if (std::ranges::find(names, name) == names.end()) throw Error("unknown key \"" + name + "\"");
    }
}

Content::Content(std::string folder) : folder_(std::move(folder)) {
    if (!files::IsFolder(folder_)) throw Error("there is no content folder " + folder_);
    files_ = files::List(folder_);
    // Drops hidden files and everything in hidden folders. The slash in front lets a hidden name
    // at the very start match too.
    std::erase_if(files_, [](const std::string& path) { return ("/" + path).find("/.") != std::string::npos; });
}

std::vector<std::string> Content::Names(std::string_view prefix, std::string_view suffix) const {
    std::vector<std::string> names;
    for (const std::string& path : files_) {
        if (!path.starts_with(prefix) || !path.ends_with(suffix)) continue;
        // With "icons/" and ".svg", "icons/star.svg" gives "star" and "icons/ui/star.svg" gives
        // "ui/star".
        names.push_back(path.substr(prefix.size(), path.size() - prefix.size() - suffix.size()));
    }
    return names;
}

// The binary search needs the list to stay sorted.
bool Content::Has(const std::string& path) const { return std::ranges::binary_search(files_, path); }

std::string Content::Text(const std::string& path) const { return files::ReadText(PathOf(path)); }

JsonValue Content::Json(const std::string& path) const {
    JsonValue document = JsonValue::Parse(Text(path));
    Expand(document, 0);
    return document;
}

void Content::Expand(JsonValue& value, int depth) const {
    if (value.IsArray()) {
        for (JsonValue& element : value.AsArray()) Expand(element, depth);
    } else if (value.IsObject()) {
        // The members come first, so includes inside "with", "override" or "children" are expanded
        // before the object that holds them.
        for (auto& member : value.AsObject()) Expand(member.second, depth);
        if (!value.Has("include")) return;
        const std::string node = value["name"].IsString() ? "node \"" + value["name"].AsString() + "\": " : "";
        const auto include = [&] { return Include(value, depth); };
        // Only the outermost include names its node; deeper ones are placed by the path that
        // Include adds.
        value = depth > 0 ? include() : Within(node + "piece " + value["include"].Dump(), include);
    }
}

JsonValue Content::Include(const JsonValue& use, int depth) const {
    const std::string path = "pieces/" + use["include"].AsString() + ".json";
    if (!Has(path)) throw Error("there is no " + path);
    if (depth == kDeepestInclude) throw Error(path + " includes itself");
    JsonValue piece = Within(path, [&] { return JsonValue::Parse(Text(path)); });

    JsonValue parameters = piece.Has("defaults") ? piece["defaults"] : JsonValue::Object();
    piece.Erase("defaults");
    if (use.Has("with")) {
        for (const auto& [name, value] : use["with"].AsObject()) {
            // Called only for its exception: a parameter can be set only if the piece lists it
            // under "defaults".
            Parameter(parameters, name);
            parameters.Member(name) = value;
        }
    }
    // Filling comes before expanding, so that a nested include gets this piece's values in its
    // "with" and not the unfilled names.
    Fill(piece, parameters);
    Expand(piece, depth + 1);

    if (use.Has("override")) {
        // Runs after the expansion, so it can also reach nodes that came from nested pieces.
        for (const auto& [below, changes] : use["override"].AsObject()) Merge(Descendant(piece, below), changes);
    }
    JsonValue changes = use;
    for (const char* key : {"include", "with", "override"}) changes.Erase(key);
    Merge(piece, changes);
    return piece;
}

}  // namespace pack
