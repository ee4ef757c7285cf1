/*
 * Steps a hand-built tornado through its fades and checks the reveal value, renderer and emitter
 * states it leaves behind, plus the turning speed of a separate spinner. A fade is a routine
 * advanced by runtime steps, so the tests count frames: at 0.02 s each, a full fade is about 50.
 * Fade-out stops emission at once but keeps the meshes enabled until reveal reaches 0, whereas
 * fade-in enables both from the start.
 */
#include <gtest/gtest.h>

#include "game/player/TornadoMotion.h"
#include "game/player/TornadoPointRotator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "tests/player/PlayerFixture.h"

using namespace Platform;

namespace {

// A tornado with two body meshes and two emitters, its top point 3 units
// above its root.
class TornadoMotionTest : public PlayerTests::RuntimeTest {
protected:
    TornadoMotionTest() {
        // The emitters are attached after the motion component is added, yet their rates are
        // recorded without a step, so the scope has to stay open until the lists are filled.
        Runtime::ConstructionScope scope(runtime);
        SceneObject& root = runtime.CreateObject("Tornado");
        // An offset root makes the world top (2, 3, 1) differ from the local one (0, 3, 0), which
        // the shader receives.
        root.GetTransform().SetPosition({2, 0, 1});
        motion = &root.AddComponent<TornadoMotion>();
        SceneObject& top = runtime.CreateObject("Top", &root.GetTransform());
        top.GetTransform().SetLocalPosition({0, 3, 0});
        motion->topOfTornado = &top.GetTransform();
        for (int i = 0; i < 2; ++i) {
            SceneObject& body = runtime.CreateObject("Body", &root.GetTransform());
            renderers[i] = &body.AddComponent<MeshRenderer>();
            emitters[i] = &body.AddComponent<ParticleEmitter>();
            emitters[i]->SetEmissionRate(10.0f * static_cast<float>(i + 1));
            motion->tornadoMeshRenderers.emplace_back(renderers[i]);
            motion->tornadoEmmiters.emplace_back(emitters[i]);
        }
    }

    float Reveal(int i) { return renderers[i]->GetMaterial().GetFloat(TornadoMotion::Reveal()); }
    // Shown and Hidden each need both renderers to agree, so a half-switched pair satisfies
    // neither.
    bool Shown() { return renderers[0]->Enabled() && renderers[1]->Enabled(); }
    bool Hidden() { return !renderers[0]->Enabled() && !renderers[1]->Enabled(); }
    bool Emitting() { return emitters[0]->EmissionEnabled() && emitters[1]->EmissionEnabled(); }

    TornadoMotion* motion = nullptr;
    MeshRenderer* renderers[2] = {};
    ParticleEmitter* emitters[2] = {};
};

}  // namespace

TEST_F(TornadoMotionTest, PublishesItsTopPointAndRecordsEmitterRates) {
    EXPECT_EQ(motion->emmiterStartRate, (std::vector<float>{10.0f, 20.0f}));
    Step();
    EXPECT_NEAR(glm::distance(motion->topPos, glm::vec3(2, 3, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(motion->_shaderTopPos, glm::vec3(0, 3, 0)), 0.0f, 1e-5f);
    for (MeshRenderer* renderer : renderers) {
        const glm::vec4 shaderTop = renderer->GetMaterial().GetVector(TornadoMotion::TopPos());
        EXPECT_NEAR(glm::distance(shaderTop, glm::vec4(0, 3, 0, 0)), 0.0f, 1e-5f);
    }
}

TEST_F(TornadoMotionTest, FadesTakeAboutASecondAndEndExactly) {
    motion->EnableTornadoVisual();
    EXPECT_FALSE(renderers[0]->GetMaterial().HasFloat(TornadoMotion::Reveal())) << "already visible: nothing to do";

    motion->DisableTornadoVisual();
    EXPECT_FALSE(Emitting()) << "emission stops at once";
    EXPECT_NEAR(Reveal(0), 1.0f - frameTime, 1e-4f) << "the first step runs inside the call";
    motion->DisableTornadoVisual();
    EXPECT_NEAR(Reveal(0), 1.0f - frameTime, 1e-4f) << "a second fade-out ends at once";
    // Ten frames plus the one inside the call give 1 - 11 * 0.02 = 0.78; 37 more leave about 0.04,
    // and the next five carry the fade to its end at exactly 0.
    Step(10);
    EXPECT_NEAR(Reveal(1), 1.0f - 11 * frameTime, 1e-4f) << "falls by the frame time each frame";
    EXPECT_TRUE(Shown()) << "still fading";
    // About a second: the last step may pass the end by less than a frame.
    Step(37);
    EXPECT_GT(Reveal(0), 0.0f);
    EXPECT_TRUE(Shown());
    Step(5);
    EXPECT_EQ(Reveal(0), 0.0f);
    EXPECT_TRUE(Hidden());

    motion->EnableTornadoVisual();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Emitting());
    Step(47);
    EXPECT_LT(Reveal(0), 1.0f);
    Step(5);
    EXPECT_EQ(Reveal(0), 1.0f) << "set exactly at the end";
    EXPECT_EQ(Reveal(1), 1.0f);
    EXPECT_TRUE(Shown());
}

// Sixty frames are 1.2 s, enough to finish a fade; 25 are 0.5 s, so the second fade-out begins
// about halfway through the fade-in and has to win over it.
TEST_F(TornadoMotionTest, FadeOutDuringAFadeInEndsHidden) {
    motion->DisableTornadoVisual();
    Step(60);
    motion->EnableTornadoVisual();
    Step(25);
    motion->DisableTornadoVisual();
    Step(60);
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(Emitting());
    EXPECT_EQ(Reveal(0), 0.0f);
}

TEST_F(TornadoMotionTest, AFadeStopsWhenTheTornadoGoes) {
    motion->DisableTornadoVisual();
    Step(5);
    // Destroyed about six frames into the fade; the 60 steps that follow run without the tornado,
    // and no routine may remain.
    runtime.Destroy(motion->GetSceneObject());
    Step(60);
    EXPECT_EQ(runtime.RoutineCount(), 0u);
}

TEST_F(TornadoMotionTest, SpinnerTurnsOnceASecond) {
    SceneObject& spinner = runtime.CreateObject("Spinner");
    spinner.AddComponent<TornadoPointRotator>();
    Step();  // its first update comes the frame after it starts
    const glm::vec3 start = spinner.GetTransform().Forward();
    Step(25);
    EXPECT_NEAR(glm::distance(spinner.GetTransform().Forward(), -start), 0.0f, 1e-3f) << "half a turn in half a second";
    EXPECT_NEAR(spinner.GetTransform().Forward().y, 0.0f, 1e-5f) << "about its own vertical axis";
}
