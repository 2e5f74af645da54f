// The library names save files carry (DESIGN.md "Save files"), fixed so that every writer
// and peer agrees. Readers ignore them: classes match by name whatever library a file names.
#pragma once

inline constexpr const char* kGameLibrary =
    "BoltBuggies, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kEngineLibrary =
    "BoltBuggies.Engine, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
