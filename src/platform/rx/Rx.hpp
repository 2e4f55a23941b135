#pragma once
// Everything of the reactive-streams library.

#include "platform/rx/BehaviorSubject.hpp"
#include "platform/rx/Disposable.hpp"
#include "platform/rx/EmptySequenceError.hpp"
#include "platform/rx/IReadOnlyReactiveProperty.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/ReadOnlyReactiveProperty.hpp"
#include "platform/rx/ReplaySubject.hpp"
#include "platform/rx/Scheduler.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/rx/TimeKind.hpp"
#include "platform/rx/Unit.hpp"
