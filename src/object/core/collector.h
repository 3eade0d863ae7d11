// The cycle collector.
//
// Reference counting frees everything but cycles; the collector frees those.
// Every container record made by New is tracked in one of three generation
// lists. A collection of a generation takes it and the younger ones,
// subtracts the references the tracked records hold among themselves (their
// Traverse), keeps whatever is still referenced from outside the set and
// what that reaches, and breaks the rest by calling each record's Clear;
// reference counting then frees them. Survivors move one generation up.
//
// Collections run when enough containers were made since the last one
// (allocation counts, so their cost follows the number of new records), on
// the thread that made the record, never while records are being freed or
// another collection runs. A full collection of the oldest generation waits
// until the records promoted into it since the last one are as many as it
// held then, so a growing long-lived heap is walked a bounded number of
// times over (twice its final size in all). Hosts and the `gc` module can
// ask for a full collection.
#pragma once

#include <cstddef>
#include <cstdint>

#include "object/core/value.h"

namespace object {

inline constexpr int kGenerations = 3;

// Collects generation `generation` (0 youngest, 2 everything) and the
// younger ones; the number of records found unreachable. Does nothing (0)
// inside another collection or while records are being freed.
size_t CollectCycles(int generation = kGenerations - 1);

// Switches the collections that allocation counts trigger on or off
// (explicit CollectCycles calls always run); the previous setting.
bool SetAutomaticCollection(bool on);

// Tracked containers in each generation; for tests and benchmarks.
size_t TrackedInGeneration(int generation);

}  // namespace object
