#pragma once
// Reports the show/hide animator's state entries of an animated root: entering Hidden (a hide
// animation finished), Shown (a show animation finished) and HiddenStart. Plain subjects: only
// the observers subscribed at the time of an entry are told.

#include "platform/engine/Component.hpp"
#include "platform/rx/Rx.hpp"

namespace QX {

class ShowHideACDispatcher : public engine::Component {
 public:
  rx::Subject<rx::Unit> BaseLayerHiddenEnterSubject;
  rx::Subject<rx::Unit> BaseLayerShownEnterSubject;
  rx::Subject<rx::Unit> BaseLayerHiddenStartEnterSubject;
};

}  // namespace QX
