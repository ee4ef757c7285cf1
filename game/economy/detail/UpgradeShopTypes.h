#pragma once

// Registers the upgrade panel's and the theme shop's kinds with their
// content checks; part of RegisterEconomyTypes.
void RegisterUpgradeShopTypes();
