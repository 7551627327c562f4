/*
 * Reads every CSV table into typed rows, checks the rows against each other and writes them out as
 * one blob. CONFIG_TABLES drives both the reading and the checking, and the expected columns come
 * from the members of each row type, so a new member needs a new column in its file. The checks
 * start only after the last table is read, because they look up ids across tables. Errors gather
 * their place on the way out, through nested calls of At.
 */
#include "pack/config_blob.h"

#include <algorithm>
#include <functional>

#include "base/files.h"
#include "base/text.h"
#include "base/utf8.h"
#include "data/tables/cells.h"
#include "data/tables/tables.h"
#include "net/messages/task/task.h"

namespace pack {
namespace {

using namespace game;
using Cells = std::vector<std::string>;

// The arguments are evaluated even when the condition holds, so they must be valid in both cases.
template <class... Args>
void Require(bool condition, fmt::format_string<Args...> complaint, Args&&... arguments) {
    if (!condition) throw std::runtime_error(fmt::format(complaint, std::forward<Args>(arguments)...));
}

// Runs the work, and puts the place in front of whatever it throws.
void At(std::string_view place, auto work) {
    try {
        work();
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", place, error.what()));
    }
}

// A cell with a comma stands in quotes, and a quote inside those is doubled.
Cells SplitCells(std::string_view line) {
    Require(utf8::IsValid(line), "the text is not UTF-8");
    // There is one cell from the start, so an empty cell still counts, also after a last comma.
    Cells cells(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // Adds one quote and steps over both. In a,"b,""c""" the cells are a and b,"c": the inner
        // pairs are read first, and the single quote left at the end closes the cell.
        if (quoted && line.substr(i).starts_with("\"\"")) {
            cells.back() += line[++i];
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ',' && !quoted) {
            cells.emplace_back();
        } else {
            cells.back() += line[i];
        }
    }
    // Rows are split at line ends before they get here, so a quoted cell cannot run over two lines
    // and is reported here.
    Require(!quoted, "a quote is not closed");
    return cells;
}

void CheckHeader(const Cells& header, const Cells& columns) {
    // Stops at the first difference or at the end of the shorter list. With "id,nmae" for the
    // columns id and name, the complaint is that column 2 must be "name"; a surplus column is
    // reported by its own name.
    const auto [found, wanted] = std::ranges::mismatch(header, columns);
    if (found == header.end() && wanted == columns.end()) return;
    // The header may be the shorter list, and then there is no cell to read for the message.
    Require(wanted != columns.end(), "there is no column \"{}\"", found == header.end() ? "" : *found);
    Require(false, "column {} must be \"{}\"", wanted - columns.begin() + 1, *wanted);
}

void ForEachCsvRow(const std::string& path, const Cells& columns, const std::function<void(const Cells&)>& take) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string content = files::ReadText(path);
    // Left in place, the mark would become part of the first column's name, and the header check
    // would fail.
    if (content.starts_with(kByteOrderMark)) content.erase(0, kByteOrderMark.size());

    int number = 0;
    bool hasHeader = false;
    for (const std::string& line : text::Split(content, '\n')) {
        // Skipped lines count too, so the number matches what an editor shows.
        ++number;
        if (text::Trim(line).empty() || line.starts_with('#')) continue;
        At(fmt::format("{}:{}", path, number), [&] {
            // Files with Windows line ends would otherwise carry a carriage return in their last
            // cell.
            const Cells cells = SplitCells(text::TrimEnd(line, "\r"));
            // The first line that is neither blank nor a comment is the header; exchange sets the
            // flag and returns its old value, so this branch runs once per file.
            if (!std::exchange(hasHeader, true)) return CheckHeader(cells, columns);
            Require(cells.size() == columns.size(), "{} cells for {} columns", cells.size(), columns.size());
            take(cells);
        });
    }
    Require(hasHeader, "{}: there is no header row", path);
}

void SetField(std::string& field, std::string_view, const std::string& cell) { field = cell; }
void SetField(int32_t& field, std::string_view column, const std::string& cell) {
    // Adds the column to the file and line that ForEachCsvRow puts in front.
    At(column, [&] { field = text::Parse<int32_t>(cell); });
}

template <class Row>
void ReadTable(const std::string& path, Container<Row>& table) {
    Cells columns;
    ForEachMember<Row>([&](std::string_view name, auto) { columns.emplace_back(name); });
    ForEachCsvRow(path, columns, [&](const Cells& cells) {
        Row row;
        auto cell = cells.begin();
        // The fields are visited in the same order as the columns were listed, and the number of
        // cells has been compared already, so the iterator stays within the row.
        ForEachField(row, [&](std::string_view name, auto& field) { SetField(field, name, *cell++); });
        table.Add(row);
        // The list grows with each row but the dictionary only with a new key, so a repeated key
        // leaves their sizes unequal.
        Require(table.dict().size() == table.list().size(), "the key {} is used twice", cells.front());
    });
}

// What the pages and the services take for granted. A look-up that finds nothing throws, and that is the check.
class Checker {
public:
    Checker(const Tables& tables, const std::string& folder) : tables_(tables), folder_(folder) {}

    void CheckAll() const {
// The table's name serves as both the member and the file name in the complaints.
#define X(name, Name) CheckRows(#name, tables_.name);
        CONFIG_TABLES(X)
#undef X
        At(folder_ + "/global.csv",
           [&] { ForEachEnumerator<GlobalType>([&](std::string_view, GlobalType key) { tables_.Global(key); }); });
        At(folder_ + "/moneyUnit.csv", [&] {
            for (int unit = 1; unit <= Money::FULL_UNIT_SIZE; ++unit) tables_.moneyUnit.Get(unit);
        });
    }

private:
    template <class Row>
    void CheckRows(std::string_view name, const Container<Row>& table) const {
        // A table is checked if there is a Check that takes its row type; without one it is
        // skipped and nothing is reported. Adding an overload is enough to have a table checked.
        if constexpr (requires(const Row& row) { Check(row); }) {
            for (const Row& row : table.list()) {
                At(fmt::format("{}/{}.csv: id {}", folder_, name, row.id), [&] { Check(row); });
            }
        }
    }

    void Check(const CarBean& car) const {
        // The position comes from the row's address, so the row must be the one in the list and
        // not a copy. The third row, at position 2, must have level 2 and the id kCarIdBase + 2.
        const auto position = &car - tables_.car.list().data();
        Require(car.level == position && car.id == kCarIdBase + position, "the row must be that of level {}", position);
        if (car.level == 0) return;
        tables_.carLevel.Get(car.level);
        for (const auto& cell : {car.outputMoney, car.roundOutputMoney, car.payMoney, car.payRes}) CheckAmount(cell);
    }

    void Check(const CarLevelBean& level) const {
        tables_.car.Get(kCarIdBase + level.id);
        // This range is required, while the three below may be empty.
        CheckLevels(level.moneyBuyRange);
        for (const auto& cell : {level.resBuyRange, level.boxOpenRange, level.freeCarRange}) {
            if (!cell.empty()) CheckLevels(cell);
        }
        CheckReward(level.unlockRewardRes, "");
    }

    void Check(const GlobalBean& row) const {
        using enum GlobalType;
        // The row's id decides how its text is read. A key without a case of its own must hold
        // whole numbers separated by commas or semicolons, so a key with another format needs a
        // case here.
        switch (const auto key = static_cast<GlobalType>(row.id)) {
            case AfterAddBoxTime:
            case BerforeAddBoxTime:
            case AddSpeedUpSeconds:
            case UpLevelCar:
            case Diamond_Reward_PerCountStr:
                for (const auto& step : cells::ReadSteps(row.value, key == Diamond_Reward_PerCountStr ? '@' : ':')) {
                    text::Parse<int32_t>(step.value);
                }
                break;
            case TurnSpend:
            case SpeedAddCost:
                // Each step's value is itself an amount, with "@" between its parts.
                for (const auto& step : cells::ReadSteps(row.value)) CheckAmount(step.value, '@');
                break;
            case OffLineSpend: CheckAmount(row.value); break;
            default:
                for (const auto& number : text::SplitAny(row.value, ",;")) text::Parse<int32_t>(number);
        }
    }

    void Check(const ItemBean& item) const {
        if (static_cast<ItemKind>(item.type) == ItemKind::SpeedUp) text::Parse<int32_t>(item.itemData);
    }

    void Check(const CheckinBean& day) const { CheckReward(day.rewardsRes, day.rewardsItem); }

    void Check(const QuestBean& quest) const {
        // The kind of task is encoded in the id: whole division by the size of a block of ids
        // gives it.
        const auto type = static_cast<TaskType>(quest.id / kQuestIdsPerType);
        const auto goal = static_cast<QuestGoal>(quest.subtype);
        Require(type >= TaskType::Day && type <= TaskType::Effect, "the id is that of no kind of task");
        Require(!EnumName(goal).empty(), "there is no subtype {}", quest.subtype);
        if (goal == QuestGoal::Price) {
            CheckAmount(quest.finishparam);
        } else {
            cells::ReadTarget(quest.finishparam);
        }
        // CheckReward passes over an empty item cell, so for this kind the cell is read here
        // whether or not it is filled.
        if (type == TaskType::Effect) cells::ReadItem(quest.rewardsItem);
        CheckReward(quest.rewardsRes, quest.rewardsItem);
    }

    void Check(const LucyturntableBean& prize) const {
        Require(prize.idx >= 1 && prize.idx <= 6, "the wheel has no place {}", prize.idx);
        Require(prize.weight >= 0, "a weight cannot be negative");
        CheckReward(prize.resRewards, prize.itemReward);
        // The buff is also an item, so it goes in as the second argument.
        CheckReward("", prize.buffReward);
    }

    // Together with the look-up in the check of roads, this makes stages and roads have the same
    // ids.
    void Check(const StageBean& stage) const { tables_.road.Get(stage.id); }
    void Check(const GridgroupBean& group) const { CheckBlocks(group, tables_.grid); }
    void Check(const GridBean& grid) const { tables_.gridres.Get(grid.resId); }
    void Check(const CityBean& city) const { tables_.province.Get(city.provinceId); }
    void Check(const RoadBean& road) const {
        tables_.stage.Get(road.id);
        tables_.scenecolor.Get(road.sceneColor);
        CheckBlocks(road, tables_.gridgroup);
    }

    void CheckAmount(std::string_view cell, char separator = ':') const {
        tables_.resource.Get(static_cast<int32_t>(cells::ReadAmount(cell, separator).currency));
    }

    // An empty cell means no reward of that sort, so both may be empty.
    void CheckReward(std::string_view amount, std::string_view item) const {
        if (!amount.empty()) CheckAmount(amount);
        if (!item.empty()) tables_.item.Get(cells::ReadItem(item).id);
    }

    // Looks up the two ends only, not the levels between them.
    void CheckLevels(std::string_view cell) const {
        const cells::Range levels = cells::ReadRange(cell);
        tables_.carLevel.Get(levels.first);
        tables_.carLevel.Get(levels.last);
    }

    // The only text fields of these rows are their blocks.
    static void CheckBlocks(const auto& row, const auto& targets) {
        int blocks = 0;
        ForEachField(row, [&]<class Field>(std::string_view, const Field& cell) {
            if constexpr (std::same_as<Field, std::string>) {
                // Leaves the lambda for this field only; the next fields are still visited.
                if (cell.empty()) return;
                targets.Get(text::Parse<int32_t>(cell));
                ++blocks;
            }
        });
        Require(blocks > 0, "all blocks are empty");
    }

    // Both are references, so the checker must not outlive the tables or the folder name.
    const Tables& tables_;
    const std::string& folder_;
};

}  // namespace

Bytes BuildConfigBlob(const std::string& tablesFolder) {
    Tables tables;
#define X(name, Name) ReadTable(tablesFolder + "/" #name ".csv", tables.name);
    CONFIG_TABLES(X)
#undef X
    Checker(tables, tablesFolder).CheckAll();
    return tables.Write().ToArray();
}

}  // namespace pack
