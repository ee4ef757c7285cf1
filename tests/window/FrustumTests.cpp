#include "app/window/detail/Frustum.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

using Brezzo::Frustum;

// A camera at the origin looking down -z (60 degrees high, square, near 1,
// far 100) and the sun's box (20 wide, depth 10 to 50) see a ball when any
// of it is inside: wholly in, straddling an edge, or just clear of it.
TEST(Frustum, SeesABallWhenAnyOfItIsInside) {
    const glm::mat4 camera = glm::perspective(glm::radians(60.0f), 1.0f, 1.0f, 100.0f);
    const glm::mat4 sun = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 10.0f, 50.0f);
    const struct {
        const char* what;
        const glm::mat4& viewProjection;
        glm::vec3 centre;
        float reach;
        bool seen;
    } cases[] = {
        {"ahead", camera, {0, 0, -10}, 0.5f, true},
        {"behind", camera, {0, 0, 10}, 0.5f, false},
        {"nearer than the near plane", camera, {0, 0, -0.5f}, 0.4f, false},
        {"nearer than the near plane, reaching past it", camera, {0, 0, -0.5f}, 1.0f, true},
        {"past the far plane", camera, {0, 0, -102}, 1.0f, false},
        {"off to the side", camera, {20, 0, -10}, 1.0f, false},
        // The edge at 10 units away is at x = 10 tan 30 = 5.77.
        {"straddling the side", camera, {6.5f, 0, -10}, 1.0f, true},
        {"just clear of the side", camera, {6.5f, 0, -10}, 0.5f, false},
        {"above", camera, {0, 8, -10}, 1.0f, false},
        {"in the sun's box", sun, {9, -9, -30}, 0.5f, true},
        {"beside the sun's box, reaching in", sun, {10.5f, 0, -30}, 1.0f, true},
        {"beside the sun's box", sun, {12, 0, -30}, 1.0f, false},
        {"nearer the sun than its box", sun, {0, 0, -5}, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Frustum(c.viewProjection).Sees(c.centre, c.reach), c.seen);
    }
}
