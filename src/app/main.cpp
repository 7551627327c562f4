/*
 * Opens a window and runs the game's engine in it, leaving options and errors to App::Main.
 */
#include "app/app.h"
#include "engine/render/window.h"

int main(int argc, char** argv) {
    return game::App::Main(argc, argv, "QuellRun: merge cars, then drift them.", [](const game::Options& options) {
        game::App app(options);
        platform::Window("QuellRun").Run(app.GetEngine());
    });
}
