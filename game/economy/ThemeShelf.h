#pragma once

#include <cstdint>

// The themes as the shop sees them: which are owned, which is in play, what
// each costs, and the shop's choice. The level implements it; its
// registration says where the one in play is found (Platform::Reach<ThemeShelf>).
class ThemeShelf {
public:
    virtual bool IsThemeActive(int themeIndex) const = 0;
    virtual bool IsThemeActiveIsSameWithUI(int themeIndex) const = 0;
    virtual std::uint64_t GetThemePrice(int themeIndex) const = 0;
    // The shop's select button for the theme at `index`.
    virtual void ChangeThemeBasedOnInput(int index) = 0;
    // Buys the theme if it is not owned, makes it active and switches the
    // area to it; a theme the diamonds cannot pay for is left as it was.
    virtual void SelectTheme(int index) = 0;

protected:
    ~ThemeShelf() = default;
};
