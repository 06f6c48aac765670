// The F1 developer inspector: objects, components, systems and scheduled work in Dear ImGui.
#include "app/inspector/Inspector.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/scene/World.h"
#include "engine/services/Prefs.h"

namespace dc {
namespace {

// Draws the developer inspector as two immediate-mode windows, rebuilt from live state on each
// call. The entry point records the scene window first: the tree walks the objects and stores a
// clicked one as the selection, then the details pane reads that selection, so a click shows in
// the same pass. The second window lists timing, render passes, scheduled work and stored keys.
// Widgets edit local copies, and a setter runs only when a widget reports a change. The calls need
// a current ImGui frame.
const ImVec4 kInactive{0.55f, 0.55f, 0.55f, 1};

const char* TypeText(PrefType t) {
  switch (t) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
  }
  // The switch has no default, so a compiler can warn when a new type lacks a case; a value
  // outside the enum ends here.
  return "?";
}

}  // namespace

// Records one object and recurses into its children while its node is open. Returning early for an
// inactive object skips its whole subtree too.
void Inspector::Tree(Object& o) {
  if (!showInactive_ && !o.ActiveInHierarchy()) return;
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (o.Children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.Get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
  // Every node uses the label "node", so the object id is what keeps siblings apart, and a node
  // stays open when its object is renamed.
  ImGui::PushID(static_cast<int>(o.Id()));
  if (!o.ActiveInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, kInactive);
  const bool open =
      ImGui::TreeNodeEx("node", flags, "%s%s", o.Name().c_str(), o.ActiveSelf() ? "" : "  (off)");
  // Popped before the recursion, so each child picks its own colour; the condition must match the
  // push above.
  if (!o.ActiveInHierarchy()) ImGui::PopStyleColor();
  // Asks about the last item recorded, so it must come before the children. A click on the arrow
  // only opens or closes the node.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &o;
  // A leaf also reports open, so its TreePop runs here as well.
  if (open) {
    for (Object* c : o.Children()) Tree(*c);
    ImGui::TreePop();
  }
  ImGui::PopID();
}

// Edits the selected object through its setters, or shows a hint when the reference gives null.
// Hiding inactive objects does not clear the selection.
void Inspector::Details(World& world) {
  Object* o = selected_.Get();
  if (!o) {
    ImGui::TextDisabled("Pick an object in the scene tree.");
    return;
  }
  ImGui::Text("%s", o->Name().c_str());
  ImGui::SameLine();
  ImGui::TextDisabled("tag %s, id %u", o->Tag().c_str(), o->Id());
  bool active = o->ActiveSelf();
  if (ImGui::Checkbox("active", &active)) o->SetActive(active);
  ImGui::SameLine();
  ImGui::TextDisabled(o->ActiveInHierarchy() ? "live" : "inactive in the hierarchy");

  Vec3 p = o->LocalPosition(), e = o->LocalEulerAngles(), s = o->LocalScale();
  // DragFloat3 writes three floats starting at x, so Vec3 must keep x, y and z adjacent. At 0.05
  // per pixel, a 20 pixel drag moves the object by 1.
  if (ImGui::DragFloat3("position", &p.x, 0.05f)) o->SetLocalPosition(p);
  if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) o->SetLocalEulerAngles(e);
  if (ImGui::DragFloat3("scale", &s.x, 0.01f)) o->SetLocalScale(s);
  Vec3 wp = o->Position();
  ImGui::TextDisabled("world position %.2f %.2f %.2f", wp.x, wp.y, wp.z);

  ImGui::Separator();
  ImGui::TextDisabled("components");
  for (const auto& c : o->Components()) {
    if (c->IsDestroyed()) continue;
    // The checkboxes share the hidden label "##on"; the component's address tells them apart, even
    // for two of one type.
    ImGui::PushID(c.get());
    bool enabled = c->Enabled();
    if (ImGui::Checkbox("##on", &enabled)) c->SetEnabled(enabled);
    ImGui::SameLine();
    ImGui::Text("%s", c->TypeName().c_str());
    ImGui::PopID();
  }
  (void)world;
}

void Inspector::Draw(World& world, const FrameStats& stats) {
  if (!visible) return;
  ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({380, 660}, ImGuiCond_FirstUseEver);
  // End must run even when Begin returns false for a collapsed window, so it sits outside the if;
  // BeginChild and EndChild follow the same rule.
  if (ImGui::Begin("Scene", &visible)) {
    ImGui::Text("%s", world.ActiveSceneName().c_str());
    ImGui::SameLine();
    ImGui::Checkbox("show inactive", &showInactive_);
    if (ImGui::BeginChild("tree", {0, ImGui::GetContentRegionAvail().y * 0.55f}, true))
      for (Object* root : world.Roots()) Tree(*root);
    ImGui::EndChild();
    Details(world);
  }
  ImGui::End();

  ImGui::SetNextWindowPos({400, 10}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({420, 420}, ImGuiCond_FirstUseEver);
  // Shares the visible flag with the first window, so closing either one hides both.
  if (ImGui::Begin("Game", &visible)) {
    if (ImGui::CollapsingHeader("time and frame cost", ImGuiTreeNodeFlags_DefaultOpen)) {
      float scale = world.GetTime().timeScale;
      if (ImGui::SliderFloat("time scale", &scale, 0, 4, "%.2f")) world.SetTimeScale(scale);
      ImGui::Text("game %.2f s   real %.2f s   frame %llu", world.GetTime().gameTime,
                  world.GetTime().realTime,
                  static_cast<unsigned long long>(world.GetTime().frameCount));
      // Slots not yet filled hold 0 and cannot win the maximum.
      float worst = *std::max_element(stats.frameMs.begin(), stats.frameMs.end());
      char label[64];
      std::snprintf(label, sizeof label, "worst %.1f ms", worst);
      // head is the next slot to overwrite, hence the oldest once the ring is full: with head 5
      // the plot runs 5 to 119, then 0 to 4. The top stays at 33 ms until a slower frame, say 50
      // ms, raises it.
      ImGui::PlotLines("frame ms", stats.frameMs.data(), FrameStats::kHistory, stats.head, label, 0,
                       std::max(33.0f, worst), {0, 50});
      ImGui::Text("step %.2f ms  draw %.2f ms  ui %.2f ms  vsync %s", stats.stepMs, stats.drawMs,
                  stats.uiMs, stats.vsync ? "on" : "off");
      const RenderStats& r = stats.render;
      ImGui::Text("%d meshes (%d off screen), %d particles, %zu objects", r.items, r.culled,
                  r.particles, world.ObjectCount());
      if (ImGui::BeginTable("passes", 6, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
        for (const char* h : {"pass", "draws", "triangles", "instances", "state", "bytes"})
          ImGui::TableSetupColumn(h);
        ImGui::TableHeadersRow();
        // A named local, because the rows below keep its address.
        const PassStats total = r.Total();
        const std::pair<const char*, const PassStats*> rows[] = {
            {"shadow", &r.shadow}, {"main", &r.main}, {"hud", &r.hud}, {"total", &total}};
        for (const auto& [name, p] : rows) {
          ImGui::TableNextRow();
          ImGui::TableNextColumn();
          ImGui::TextUnformatted(name);
          ImGui::TableNextColumn();
          ImGui::Text("%d", p->draws);
          ImGui::TableNextColumn();
          ImGui::Text("%ld", p->triangles);
          ImGui::TableNextColumn();
          ImGui::Text("%d", p->instances);
          ImGui::TableNextColumn();
          ImGui::Text("%d", p->stateChanges);
          ImGui::TableNextColumn();
          ImGui::Text("%ld", p->bytes);
        }
        // Unlike End, EndTable may run only when BeginTable returned true.
        ImGui::EndTable();
      }
    }
    if (ImGui::CollapsingHeader("sequences and delayed calls", ImGuiTreeNodeFlags_DefaultOpen)) {
      const auto pending = world.GetScheduler().Describe();
      if (pending.empty()) ImGui::TextDisabled("none running");
      if (ImGui::BeginTable("sched", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY,
                            {0, 140})) {
        for (const ScheduledInfo& s : pending) {
          ImGui::TableNextRow();
          ImGui::TableNextColumn();
          ImGui::TextUnformatted(s.owner.c_str());
          ImGui::TableNextColumn();
          ImGui::TextUnformatted(s.what.c_str());
          ImGui::TableNextColumn();
          ImGui::Text("%.2f", s.due);
        }
        ImGui::EndTable();
      }
    }
    if (ImGui::CollapsingHeader("store", ImGuiTreeNodeFlags_DefaultOpen)) {
      const auto keys = Prefs::Keys();
      if (keys.empty()) ImGui::TextDisabled("empty");
      if (ImGui::BeginTable("store", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY,
                            {0, 180})) {
        for (const PrefKeyInfo& k : keys) {
          ImGui::TableNextRow();
          ImGui::TableNextColumn();
          ImGui::TextUnformatted(k.key.c_str());
          ImGui::TableNextColumn();
          ImGui::TextDisabled("%s", TypeText(k.type));
          ImGui::TableNextColumn();
          // Printed as it stands, so a percent sign in a stored value is not read as a format.
          ImGui::TextUnformatted(k.value.c_str());
        }
        ImGui::EndTable();
      }
    }
  }
  ImGui::End();
}

}  // namespace dc
