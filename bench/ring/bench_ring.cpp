// The ring against its peers: Count per node beside std::list, an intrusive list without a
// stored size and a bare pointer chase; the item commands and Insert + RemoveFirst at an empty
// and at a large ring; the heap bytes one node costs.

#include "item_store/item_commands.h"
#include "pointer_chase.h"
#include "ring_peers.h"
#include "shared/median_table.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <list>
#include <malloc.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace xlist_bench;

constexpr std::int64_t CountSizes[] = {100, 10'000, 1'000'000, 10'000'000};
constexpr std::int64_t CommandSizes[] = {0, 1'000'000};
constexpr std::int64_t HeapSampleNodes = 1'000'000;

const PointerChase& PointerChaseOf(std::int64_t size) {
  static std::map<std::int64_t, std::unique_ptr<PointerChase>> chases;
  std::unique_ptr<PointerChase>& chase = chases[size];
  if (!chase) {
    chase = std::make_unique<PointerChase>(XlistRingOf(size));
  }
  return *chase;
}

// Times count(), after checking once that it counts every node.
template <typename CountFn>
void TimeCount(benchmark::State& state, CountFn count) {
  if (static_cast<std::int64_t>(count()) != state.range(0)) {
    state.SkipWithError("the count is wrong");
    return;
  }
  for (auto _ : state) {
    auto n = count();
    benchmark::DoNotOptimize(n);
  }
}

void CountXlist(benchmark::State& state) {
  const Xlist& head = XlistRingOf(state.range(0));
  TimeCount(state, [&] { return head.Count(); });
}

void CountStdList(benchmark::State& state) {
  const std::list<EmptyItem>& list = StdListOf(state.range(0));
  TimeCount(state, [&] { return CountByIterators(list); });
}

void CountBoostList(benchmark::State& state) {
  const BoostRing& ring = BoostRingOf(state.range(0));
  TimeCount(state, [&] { return CountBySize(ring); });
}

void CountPointerChase(benchmark::State& state) {
  const PointerChase& chase = PointerChaseOf(state.range(0));
  TimeCount(state, [&] { return chase.Count(); });
}

// Moves every node of from's ring into the empty ring of to, in constant time.
void MoveRing(Xlist& from, Xlist& to) {
  if (to.Next != &to) {
    throw std::logic_error("the ring to move into is not empty");
  }
  if (from.Next == &from) {
    return;
  }
  to.Next = from.Next;
  to.Prev = from.Prev;
  to.Next->Prev = &to;
  to.Prev->Next = &to;
  from.Next = &from;
  from.Prev = &from;
}

// The commands work on ListHead: each benchmark lends it a ring of the size it needs, built
// once like the Add command builds it, and takes the ring back when it is done.
class ListHeadLoan {
public:
  explicit ListHeadLoan(std::int64_t size) : parked_(ParkedRingOf(size)) {
    MoveRing(parked_, ListHead);
  }
  ~ListHeadLoan() { MoveRing(ListHead, parked_); }
  ListHeadLoan(const ListHeadLoan&) = delete;
  ListHeadLoan& operator=(const ListHeadLoan&) = delete;

private:
  static Xlist& ParkedRingOf(std::int64_t size) {
    static std::map<std::int64_t, Xlist> parked;
    auto [place, added] = parked.try_emplace(size);
    if (added) {
      for (std::int64_t i = 0; i < size; ++i) {
        place->second.Insert(new Xlist);
      }
    }
    return place->second;
  }

  Xlist& parked_;
};

// One iteration is one Add and one Remove, so the ring keeps its size.
void AddRemoveCommands(benchmark::State& state) {
  ListHeadLoan loan(state.range(0));
  for (auto _ : state) {
    AddCommand();
    RemoveCommand();
  }
}

void InsertRemoveFirst(benchmark::State& state) {
  ListHeadLoan loan(state.range(0));
  Xlist node;
  for (auto _ : state) {
    ListHead.Insert(&node);
    benchmark::DoNotOptimize(ListHead.RemoveFirst());
  }
}

std::size_t HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Heap bytes per node over HeapSampleNodes allocations: the Add's node (new Xlist, linked at
// the front) and a std::list node of an empty item.
struct HeapBytesPerNode {
  double Xlist;
  double StdList;
};

HeapBytesPerNode MeasureHeapBytesPerNode() {
  HeapBytesPerNode result{};
  {
    ::Xlist head;
    const std::size_t before = HeapBytesInUse();
    for (std::int64_t i = 0; i < HeapSampleNodes; ++i) {
      head.Insert(new ::Xlist);
    }
    result.Xlist = static_cast<double>(HeapBytesInUse() - before) / HeapSampleNodes;
    while (::Xlist* node = head.RemoveFirst()) {
      delete node;
    }
  }
  {
    std::list<EmptyItem> list;
    const std::size_t before = HeapBytesInUse();
    for (std::int64_t i = 0; i < HeapSampleNodes; ++i) {
      list.push_front(EmptyItem{});
    }
    result.StdList = static_cast<double>(HeapBytesInUse() - before) / HeapSampleNodes;
  }
  return result;
}

void RegisterBenchmarks() {
  for (const std::int64_t size : CountSizes) {
    benchmark::RegisterBenchmark("Count/Xlist", CountXlist)->Arg(size);
    benchmark::RegisterBenchmark("Count/StdList", CountStdList)->Arg(size);
    benchmark::RegisterBenchmark("Count/BoostList", CountBoostList)->Arg(size);
    benchmark::RegisterBenchmark("Count/PointerChase", CountPointerChase)->Arg(size);
  }
  for (const std::int64_t size : CommandSizes) {
    benchmark::RegisterBenchmark("Commands/AddRemove", AddRemoveCommands)->Arg(size);
    benchmark::RegisterBenchmark("Ring/InsertRemoveFirst", InsertRemoveFirst)->Arg(size);
  }
}

const char* Mark(bool met) {
  return met ? "" : "(!)";
}

// Prints what ran; a row whose benchmarks were filtered out is left off.
void PrintTable(const MedianTable& table, const HeapBytesPerNode& heap) {
  auto median = [&](const std::string& name, std::int64_t size) {
    return table.Median(name + "/" + std::to_string(size));
  };

  std::printf("\nCount, ns per node (medians); (!) marks a missed target: ours/best peer <= "
              "1.05, ours/chase <= 1.15\n");
  std::printf("%10s %9s %9s %9s %9s %10s %10s\n", "N", "Xlist", "std::list", "boost", "chase",
              "ours/peer", "ours/chase");
  for (const std::int64_t size : CountSizes) {
    const auto ours = median("Count/Xlist", size);
    const auto stdList = median("Count/StdList", size);
    const auto boost = median("Count/BoostList", size);
    const auto chase = median("Count/PointerChase", size);
    if (!ours || !stdList || !boost || !chase) {
      continue;
    }
    const double toPeer = *ours / std::min(*stdList, *boost);
    const double toChase = *ours / *chase;
    const double nodes = static_cast<double>(size);
    std::printf("%10lld %9.3f %9.3f %9.3f %9.3f %6.3f %-3s %6.3f %s\n",
                static_cast<long long>(size), *ours / nodes, *stdList / nodes, *boost / nodes,
                *chase / nodes, toPeer, Mark(toPeer <= 1.05), toChase, Mark(toChase <= 1.15));
  }

  const auto [small, large] = CommandSizes;
  const auto insertSmall = median("Ring/InsertRemoveFirst", small);
  const auto insertLarge = median("Ring/InsertRemoveFirst", large);
  if (insertSmall && insertLarge) {
    const double ratio = *insertLarge / *insertSmall;
    std::printf("\nInsert + RemoveFirst, ns per pair: %.2f at %lld nodes, %.2f at %lld nodes; "
                "ratio %.3f %s(target <= 1.2)\n",
                *insertSmall, static_cast<long long>(small), *insertLarge,
                static_cast<long long>(large), ratio, Mark(ratio <= 1.2));
  }
  const auto commandsSmall = median("Commands/AddRemove", small);
  const auto commandsLarge = median("Commands/AddRemove", large);
  if (commandsSmall && commandsLarge) {
    std::printf("Add and Remove commands, ns per command (each counts the ring): %.1f at %lld "
                "nodes, %.1f at %lld nodes\n",
                *commandsSmall / 2, static_cast<long long>(small), *commandsLarge / 2,
                static_cast<long long>(large));
  }
  std::printf("Heap bytes per node over %lld nodes: Xlist (the Add's node) %.2f, "
              "std::list node %.2f\n",
              static_cast<long long>(HeapSampleNodes), heap.Xlist, heap.StdList);
}

} // namespace

int main(int argc, char** argv) {
  try {
    RegisterBenchmarks();
    MedianTable table;
    if (!RunBenchmarks(argc, argv, table)) {
      return 2;
    }
    // Afterwards, so the nodes freed here cannot scatter the rings the benchmarks build.
    PrintTable(table, MeasureHeapBytesPerNode());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_ring: %s\n", e.what());
    return 1;
  }
}
