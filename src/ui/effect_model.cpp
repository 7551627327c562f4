/*
 * Plays particle effects under a given node and keeps finished copies for reuse under a root that
 * outlives scene loads. PlayEffect takes a pooled copy of the same name or has one loaded, and
 * both go through the same start step; PushPool puts copies back.
 */
#include "ui/effect_model.h"

#include "core/delay_to_invoke.h"
#include "engine/render/particles.h"
#include "resources/resource_manager.h"

namespace game {
namespace {

// Gives how long the effect plays.
float PrepareParticles(Node& effect, bool loop) {
    float longest = 0;
    for (ParticleSystem* particles : effect.GetAllInChildren<ParticleSystem>(Search::All)) {
        particles->loop = loop;
        particles->GetNode().SetLayer(effect.Layer());
        // The longest system decides: 0.5, 2 and 1.2 give 2. An effect without any gives 0.
        longest = std::max(longest, particles->duration);
    }
    return longest;
}

}  // namespace

void EffectModel::PlayEffect(const std::string& effect_name, Ref<Node> parent, Delegate<Node&> loaded_call,
                             Delegate<> complate_call, bool is_loop, bool isCahe) {
    if (!parent) return;
    if (!poolRoot) {
        poolRoot = Node::Create("UIEffectPoolRoot");
        poolRoot->KeepAcrossLoads();
    }

    const auto start = [=](Node* effect) {
        if (!effect) return;
        // Loading may end after the parent has gone. The copy is then stored, and neither callback
        // runs.
        if (!parent) return Instance().PushPool(effect);
        // The scale is set for a pooled copy too: it may have been put away while its page was popping.
        effect->SetParent(parent.Get(), Keep::Local);
        effect->SetLocalPosition({});
        effect->SetLocalScale(1);
        // This name is the key by which the pool is searched later.
        effect->SetName(effect_name);
        effect->SetLayer(parent->Layer());
        effect->SetActive(true);
        // Runs before PrepareParticles, so particle systems the callback adds also get the loop
        // flag and layer.
        loaded_call(*effect);

        const float duration = PrepareParticles(*effect, is_loop);
        // A looping effect has no end here: complate_call is not run, and the caller has to put
        // the copy away.
        if (is_loop) return;
        // Held as a Ref, so a copy destroyed while playing reads as null and PushPool ignores it.
        const auto finish = [=, finished = Ref(effect)] {
            complate_call();
            if (isCahe) Instance().PushPool(finished);
        };
        Common::act->DelayToInvokeNoGcDo(finish, duration);
    };

    const auto pooled = std::ranges::find(poolRoot->Children(), effect_name, &Node::Name);
    // A pooled copy starts at once, so loaded_call runs before PlayEffect returns.
    pooled != poolRoot->Children().end() ? start(*pooled) : Common::res->GetEffectFX(effect_name, start);
}

void EffectModel::PushPool(const Ref<Node>& effect) {
    if (!effect) return;
    if (!poolRoot) return effect->Destroy();
    effect->SetActive(false);
    effect->SetParent(poolRoot.Get(), Keep::Local);
}

}  // namespace game
