#pragma once
// The "type" carried by the bus key "flush_flyTime": how a feature shortens
// the wait before the next flying bonus.
namespace zorv::Common {

enum class FlyFishReduceType : int {
    type_none = -1,
    type_reduce = 0, // take Global::REDUCE_FLYFISH_CD off the wait
    type_fixed = 1,  // set the wait to Global::MIN_FLYFISH_CD
    type_max = 2,
};

} // namespace zorv::Common
