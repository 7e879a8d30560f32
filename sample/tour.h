// A short walk through what the sample can do, for a machine without a display and for the checks of every change. It
// prints each step and whether it held.
#pragma once

#include <filesystem>

#include "sample_host.h"

namespace sample {

// The sample's extensions as the tour uses them.
inline constexpr char kPanelId[] = "com.vantrell.sample.panel";
inline constexpr char kDialogId[] = "com.vantrell.sample.dialog";
inline constexpr char kMovieId[] = "com.vantrell.sample.movie";
inline constexpr char kTamperedId[] = "com.vantrell.sample.tampered";

// Copies the shipped extensions into `workFolder`, with a copy of the panel whose manifest has been changed after it
// was signed. Returns the folder that holds the extensions.
std::filesystem::path PrepareTourExtensions(const std::filesystem::path& shipped,
                                            const std::filesystem::path& workFolder);

// Plays the tour with a host that has been started on the prepared extensions, and stops it. True when every step held
// and no engine process is left.
bool PlayTour(SampleHost& host);

}  // namespace sample
