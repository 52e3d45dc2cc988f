#pragma once

#include "item_store/xlist.h"

#include <boost/intrusive/list.hpp>
#include <cstddef>
#include <cstdint>
#include <list>

namespace xlist_bench {

// The rings the Count benchmark compares, each of `size` payload-free nodes allocated one at a
// time in insertion order and linked at the front, as the Add command does. Each is built on
// first use and kept, never freed, for the rest of the run, so building costs no measured time.
struct EmptyItem {};
struct BoostItem : boost::intrusive::list_base_hook<> {};
// constant_time_size<false>: no stored size, so size() walks the links as Xlist::Count does.
using BoostRing = boost::intrusive::list<BoostItem, boost::intrusive::constant_time_size<false>>;

const Xlist& XlistRingOf(std::int64_t size);
const std::list<EmptyItem>& StdListOf(std::int64_t size);
const BoostRing& BoostRingOf(std::int64_t size);

// The peers' counts, compiled out of line in their own file as Xlist::Count is.
std::int32_t CountByIterators(const std::list<EmptyItem>& list) noexcept;
std::size_t CountBySize(const BoostRing& ring) noexcept;

} // namespace xlist_bench
