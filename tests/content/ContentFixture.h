#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "platform/runtime/Runtime.h"
#include "tests/content/ContentTestTypes.h"

namespace ContentTest {

// The "basic" fixture set, opened once per test, with a fresh runtime.
class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() {
        RegisterContentTestTypes();
        library = std::make_shared<Platform::ContentLibrary>(FixturePath("basic"));
    }

    // The first object with this name anywhere in the active scene.
    Platform::SceneObject* Find(const std::string& name) {
        Platform::SceneObject* found = nullptr;
        for (Platform::SceneObject* root : runtime.ActiveScene().RootObjects())
            root->VisitHierarchy(true, [&](const Platform::SceneObject& object) {
                if (object.Name() == name) found = const_cast<Platform::SceneObject*>(&object);
                return found == nullptr;
            });
        return found;
    }

    std::shared_ptr<Platform::ContentLibrary> library;
    Platform::Runtime runtime;
};

// A content folder written by the test, removed afterwards.
class TempContent {
public:
    explicit TempContent(const std::map<std::string, std::string>& files);
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;
    ~TempContent();
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace ContentTest
