#pragma once
// The post-run map in tests: paths made of nodes, and a map of two short
// stages (0 to 50 and 50 to 100, straight paths of length 300) with its
// builder, strip, tracks, history, generator and tracker.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Map/CubicCurve.h"
#include "Game/Map/MapCamera.h"
#include "Game/Map/MapPath.h"
#include "Game/Map/MapPathMesh.h"
#include "Game/Map/MapPathNode.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapRewardTracks.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStageBuilder.h"
#include "Game/Map/MapStageGenerator.h"
#include "Game/Map/MapStageHistory.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Map/SceneryRoot.h"
#include "ScriptAPI/Mesh.h"
#include "tests/Game/StoreTestSupport.h"

namespace gametest {

using MapStageKind = Game::MapPath::MapStageKind;
using OrvanEngine::Vector3;

class MapTest : public StoreTest {
protected:
    // A path at the origin whose nodes stand at the points, each joined to
    // the next by a straight curve, with a ribbon of five filters.
    sr::Ref<Game::MapPath> MakePath(const std::vector<Vector3>& nodes) {
        const auto object = Make("Path");
        const auto path = Add<Game::MapPath>(object);
        path->ribbon = MakeRibbon(object);
        sr::Ref<Game::MapPathNode> previous;
        for (const Vector3& at : nodes) {
            const auto node = Add<Game::MapPathNode>(Make("Node"));
            node->get_transform()->set_parent(object->get_transform());
            node->Setup(nullptr, previous, at);
            if (previous != nullptr) previous->next = node;
            else path->set_FirstNode(node);
            previous = node;
        }
        for (auto node = path->firstNode; node != nullptr; node = node->next) node->RepairCurves();
        path->Refresh();
        return path;
    }

    sr::Ref<Game::MapPathMesh> MakeRibbon(const sr::Ref<OrvanEngine::GameObject>& parent) {
        const auto object = Make("Ribbon");
        object->get_transform()->set_parent(parent->get_transform());
        const auto ribbon = Add<Game::MapPathMesh>(object);
        for (auto* filter : {&ribbon->ribbonFilter, &ribbon->firstEdgeFilter, &ribbon->secondEdgeFilter,
                             &ribbon->firstFringeFilter, &ribbon->secondFringeFilter}) {
            const auto part = Make("RibbonPart");
            part->get_transform()->set_parent(object->get_transform());
            *filter = Add<OrvanEngine::MeshFilter>(part);
        }
        return ribbon;
    }

    // The map of two short stages: one path prefab of kind 1, stages 0 to
    // 50 and 50 to 100, 1000 apart from an origin at (0, 0, 0).
    void MakeMap() {
        prefab = Make("PathPrefab");
        prefab->SetActive(false);
        const auto path = Add<Game::MapPath>(prefab);
        path->ribbon = MakeRibbon(prefab);
        Add<Game::SceneryRoot>(prefab);
        const auto scenery = Make("Scenery");
        scenery->get_transform()->set_parent(prefab->get_transform());
        prefab->GetComponent<Game::SceneryRoot>()->container = scenery;
        const auto nodes = Make("Nodes");
        nodes->get_transform()->set_parent(prefab->get_transform());
        path->nodeParent = nodes->get_transform();
        const auto nodePrefab = Make("NodePrefab");
        nodePrefab->SetActive(false);
        path->nodePrefab = Add<Game::MapPathNode>(nodePrefab);

        const auto map = Make("Map");
        builder = Add<Game::MapStageBuilder>(map);
        builder->pathPrefabs = Game::MapStageBuilder::PrefabList::New();
        auto entry = sr::New<Game::MapPathPrefab>();
        entry->kind = MapStageKind::Kind1;
        entry->prefab = prefab;
        builder->pathPrefabs->Add(entry);
        tracks = Add<Game::MapRewardTracks>(map);
        history = Add<Game::MapStageHistory>(map);
        generator = Add<Game::MapStageGenerator>(map);
        tracker = Add<Game::MapProgressTracker>(map);
        strip = Add<Game::MapStripManager>(map);
        strip->stageOrigin = Make("Origin")->get_transform();
        strip->stageSpacing = Vector3(0.f, 1000.f, 0.f);
        strip->stages = Game::MapStripManager::StageList::New();
        for (int32_t i = 0; i < 2; ++i) {
            auto stage = sr::New<Game::MapStage>(i, sr::Str("stage_" + std::to_string(i) + ".txt"), 50.f * float(i),
                                                 50.f * float(i + 1));
            stage->config = Game::ConfigParser::Parse(sr::Str(StageText(i == 0 ? "Kind1" : "Kind2")));
            strip->stages->Add(stage);
        }
        strip->baseStageCount = 2;
        strip->dataLoaded = strip->configReady = true;
    }

    // A stage's configuration: a straight path of length 300 up the y axis.
    static std::string StageText(const std::string& kind) {
        return "section = settings\n{\nkind = " + kind +
               "\n}\nsection = path\n{\nnode0_position = (0, 0, 0)\nnode0_control0 = (0, 0, 0)\n"
               "node0_control1 = (0, 100, 0)\nnode0_control2 = (0, 200, 0)\nnode0_control3 = (0, 300, 0)\n"
               "node1_position = (0, 300, 0)\n}\n";
    }

    sr::Ref<Game::MapStage> Stage(int32_t i) const { return (*strip->stages)[i]; }


    sr::Ref<OrvanEngine::GameObject> prefab;
    sr::Ref<Game::MapStageBuilder> builder;
    sr::Ref<Game::MapRewardTracks> tracks;
    sr::Ref<Game::MapStageHistory> history;
    sr::Ref<Game::MapStageGenerator> generator;
    sr::Ref<Game::MapProgressTracker> tracker;
    sr::Ref<Game::MapStripManager> strip;
};

}  // namespace gametest
