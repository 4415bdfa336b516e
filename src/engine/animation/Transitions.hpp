// Easing curves for tweens, by enum and by the names Starling and the content files use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimmet::engine {

enum class Ease { Linear, Quad, Cubic, Quart, Quint, Strong, Sine, Circ, Back, Bounce, Elastic };
enum class EaseMode { In, Out, InOut, OutIn };

struct Transition {
    Ease ease = Ease::Linear;
    EaseMode mode = EaseMode::In;
    friend bool operator==(const Transition&, const Transition&) = default;
};

class Transitions {
public:
    static constexpr Transition LINEAR{Ease::Linear, EaseMode::In};
    // The curves the game's items move and fade with.
    static constexpr Transition EASE_IN_BACK{Ease::Back, EaseMode::In};
    static constexpr Transition EASE_OUT_BOUNCE{Ease::Bounce, EaseMode::Out};
    static constexpr Transition EASE_IN_CIRC{Ease::Circ, EaseMode::In};
    static constexpr Transition EASE_IN_OUT_CIRC{Ease::Circ, EaseMode::InOut};
    static constexpr Transition EASE_OUT_CIRC{Ease::Circ, EaseMode::Out};
    static constexpr Transition EASE_IN_OUT_QUAD{Ease::Quad, EaseMode::InOut};
    static constexpr Transition EASE_IN_QUAD{Ease::Quad, EaseMode::In};
    static constexpr Transition EASE_OUT_STRONG{Ease::Strong, EaseMode::Out};

    // Maps progress 0..1 to eased progress: 0 gives 0 and 1 gives 1 for every curve; back and
    // elastic overshoot in between.
    static double apply(Transition transition, double ratio);

    // "linear", Starling's "easeIn"/"easeOut"/"easeInOut"/"easeOutIn" (cubic), "easeInBack",
    // "easeOutBounce", "easeInOutElastic"..., and every curve by name: "easeInOutQuad", "easeOutCirc",
    // "easeInStrong". Nothing for an unknown name.
    static std::optional<Transition> byName(std::string_view name);
    static std::string name(Transition transition);
};

} // namespace glimmet::engine
