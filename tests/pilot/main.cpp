// The pilot as a program: one command a line on standard input, one line of JSON in answer to each.

#include <iostream>

#include "base/json.h"
#include "base/text.h"
#include "engine/application.h"
#include "pilot/pilot.h"

namespace test {
namespace {

constexpr const char* kDescription =
    "Plays QuellRun without a window. Commands, one a line on standard input:\n"
    "  step N | look | press X Y | move X Y | release X Y | type TEXT | open VIEW | shot FILE | quit\n"
    "  tap NAME (a node, once it takes taps) | wait VIEW (until it is open and input is free)";

// One test of the sum covers both coordinates: a NaN or an infinity in either makes the sum not
// finite, and opposite infinities add up to NaN.
Vec2 ReadPoint(std::string_view argument) {
    const auto numbers = text::Split(argument, ' ');
    if (numbers.size() != 2) throw std::runtime_error("expected X Y");
    const Vec2 point(text::Parse<float>(numbers[0]), text::Parse<float>(numbers[1]));
    if (!std::isfinite(point.x + point.y)) throw std::runtime_error("expected X Y");
    return point;
}

// Zero is accepted and runs no frame.
int ReadCount(std::string_view argument) {
    const auto count = text::TryParse<int>(argument);
    if (!count || *count < 0) throw std::runtime_error("expected a number of frames");
    return *count;
}

void Look(const Pilot& pilot, JsonValue& answer) {
    answer.Member("pages") = ToJson(pilot.Pages());
    answer.Member("locked") = pilot.Locked();
    answer.Member("toast") = pilot.Toast();
    answer.Member("errors") = pilot.Errors();
    // The loop walks the array already stored in `answer`, so the erasing changes the answer
    // itself. Nodes that are not labels have no text, and their null is left out.
    for (JsonValue& node : (answer.Member("nodes") = ToJson(pilot.Nodes())).AsArray()) {
        if (node["text"].IsNull()) node.Erase("text");
    }
}

// The handler belongs to the whole function, so a bad argument or a failed wait becomes an answer
// with `ok` false and the session goes on.
JsonValue Obey(Pilot& pilot, std::string_view line) try {
    const std::string_view command = line.substr(0, line.find(' '));
    // The `min` is for commands without an argument: "look" has 4 characters, and `substr(5)`
    // would throw. Later spaces stay in the argument, so "type a b" types "a b".
    const std::string_view argument = line.substr(std::min(command.size() + 1, line.size()));
    JsonValue answer = JsonValue::Object{{"ok", true}};

    // `press`, `move`, `release` and `type` only queue input, which the game sees at the next
    // `step`. `tap` and `wait` run frames themselves.
    if (command == "step")
        pilot.Step(ReadCount(argument));
    else if (command == "look")
        Look(pilot, answer);
    else if (command == "press")
        pilot.Press(ReadPoint(argument));
    else if (command == "move")
        pilot.Move(ReadPoint(argument));
    else if (command == "release")
        pilot.Release(ReadPoint(argument));
    else if (command == "type")
        pilot.Type(argument);
    else if (command == "open")
        pilot.Open(argument);
    else if (command == "shot")
        pilot.Shot(std::string(argument));
    else if (command == "tap")
        pilot.Tap(argument);
    else if (command == "wait")
        pilot.WaitForPage(argument);
    else if (command == "quit")
        Application::Quit();
    else
        throw std::runtime_error("unknown command \"" + std::string(command) + "\"");
    return answer;
} catch (const std::exception& error) {
    return JsonValue::Object{{"ok", false}, {"error", error.what()}};
}

void Play(const game::Options& options) {
    Pilot pilot(options);
    // The quit request is tested before the next line is read, so `quit` is still answered and the
    // loop then ends without waiting for input.
    for (std::string line; !Application::QuitRequested() && std::getline(std::cin, line);) {
        // `endl` flushes, so a program at the other end of a pipe gets each answer before it sends
        // the next command.
        std::cout << Obey(pilot, text::Trim(line)).Dump() << std::endl;
    }
}

}  // namespace
}  // namespace test

int main(int argc, char** argv) { return game::App::Main(argc, argv, test::kDescription, test::Play); }
