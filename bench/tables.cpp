// Scrolling a table view: one frame of a steady drag over a table of 20 rows and one of 1,000.
// Rows are built only while in view, so both should cost the same per frame.
#include <benchmark/benchmark.h>

#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/TableView.h"

using namespace eng;

namespace {

void BM_ScrollTable(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.init({});
    auto scene = Scene::create();
    director.runWithScene(scene);
    size_t rows = size_t(state.range(0));
    auto table = TableView::create({640, 760});
    TableView::DataSource source;
    source.numberOfCells = [rows](TableView*) { return rows; };
    source.cellSize = [](TableView*, size_t) { return Size{640, 80}; };
    source.cellAtIndex = [](TableView* t, size_t) {
        auto cell = t->dequeueCell();
        if (cell) return cell;
        cell = TableViewCell::create();
        cell->addChild(LayerColor::create({40, 80, 120, 255}, 640, 76));
        return cell;
    };
    table->setDataSource(source);
    table->setBounceEnabled(false);
    scene->addChild(table);
    table->reloadData();
    director.stepFrame();
    EventDispatcher& events = director.getEventDispatcher();
    float y = 100;
    events.touchDown(0, {320, y});
    for (auto _ : state) {
        y += 20;
        if (y > 860) {  // lift the finger and start again near the bottom
            events.touchUp(0, {320, y});
            y = 100;
            events.touchDown(0, {320, y});
            if (table->getContentOffset().y >= 0) table->jumpToTop();
        }
        events.touchMove(0, {320, y});
        director.stepFrame();
        director.render();
    }
    events.touchUp(0, {320, y});
    scene.reset();
    Director::destroy();
}

}  // namespace

BENCHMARK(BM_ScrollTable)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
