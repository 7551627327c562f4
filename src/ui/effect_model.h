// Plays particle effects inside the interface, and keeps the finished ones for the next time.
#pragma once

#include <string>

#include "core/singleton.h"
#include "engine/node.h"

namespace game {

class EffectModel : public Singleton<EffectModel> {
public:
    // `loaded_call` gets the effect once it is placed, which may be in a later frame. One that does not loop runs
    // `complate_call` at its end and, with `isCahe`, goes back to the pool; one that loops stays until PushPool.
    void PlayEffect(const std::string& effect_name, Ref<Node> parent, Delegate<Node&> loaded_call = {},
                    Delegate<> complate_call = {}, bool is_loop = false, bool isCahe = true);
    void PushPool(const Ref<Node>& effect);

private:
    Ref<Node> poolRoot;
};

}  // namespace game
