/*
 * Collects figures in a function-local static, which exists from the first call, whichever file's
 * static initialisers run first.
 */
#include "bench/figure.h"

#include <utility>

namespace bench {
namespace {

std::vector<Figure>& TheFigures() {
    static std::vector<Figure> figures;
    return figures;
}

}  // namespace

int AddFigure(Figure figure) {
    TheFigures().push_back(std::move(figure));
    return static_cast<int>(TheFigures().size());
}

const std::vector<Figure>& Figures() {
    return TheFigures();
}

}  // namespace bench
