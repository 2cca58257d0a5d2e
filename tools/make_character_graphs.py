#!/usr/bin/env python3
"""Writes the zombie and refugee animator graphs (content/Animators/Zombie.json, Refugee.json).

Every state the behaviour code names is a state of the same name entered by the trigger of that
name from any state; the clips are joint-rotation clips under content/Animators/Clips/ (a name in
braces is replaced by that parameter's value: the walk style, the death kind, the celebration).
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Animators")


def trig(name):
    return {"name": name, "type": "trigger"}


def any_to(state, cond=None, self_ok=False):
    t = {"from": "Any", "to": state, "conditions": [cond or {"param": state}], "duration": 0.15}
    if not self_ok:
        t["canTransitionToSelf"] = False
    return t


def graph(default, states, extra_params, any_states, exits):
    """A character graph: a trigger per state, the extra parameters, IsDeath into Death from
    anywhere, then each of any_states from anywhere (first listed wins), then the exits
    (from, to, duration) taken when a state's clip ends."""
    params = [trig(s["name"]) for s in states] + extra_params
    transitions = [any_to("Death", {"param": "IsDeath"})] + [any_to(n) for n in any_states]
    transitions += [{"from": a, "to": b, "exitTime": 1.0, "duration": d} for a, b, d in exits]
    return {"defaultState": default, "parameters": params, "states": states, "transitions": transitions}


def zombie():
    states = [
        {"name": "EnterIdle", "duration": 3.0, "loop": True, "clip": "zombie_idle"},
        {"name": "Idle", "duration": 3.0, "loop": True, "clip": "zombie_idle"},
        {"name": "Walk", "duration": 1.4, "loop": True, "clip": "zombie_walk{WalkIndex}", "speedParam": "MoveScale"},
        {"name": "Run", "duration": 0.72, "loop": True, "clip": "zombie_run", "speedParam": "MoveScale"},
        {"name": "AttackBegin", "duration": 1.1, "loop": False, "clip": "zombie_attack",
         "events": [{"time": 0.55, "operation": "AniAttackHit"}]},
        {"name": "AttackEnd", "duration": 2.0, "loop": True, "clip": "zombie_attackend"},
        {"name": "Hit", "duration": 0.5, "loop": False, "clip": "zombie_hit"},
        {"name": "Growl", "duration": 1.6, "loop": False, "clip": "zombie_growl"},
        {"name": "Death", "duration": 1.4, "loop": False, "clip": "zombie_death{DeathType}"},
        {"name": "WinGrowl", "duration": 2.4, "loop": True, "clip": "zombie_wingrowl"},
    ]
    return graph("EnterIdle", states, [
        {"name": "WalkIndex", "type": "float"},
        {"name": "DeathType", "type": "float"},
        {"name": "IsDeath", "type": "bool"},
        {"name": "MoveScale", "type": "float", "default": 1},
    ], ["Death", "WinGrowl", "Hit", "AttackBegin", "Run", "Walk", "Idle", "EnterIdle"],
        [("AttackBegin", "AttackEnd", 0.2), ("Hit", "Growl", 0.15), ("Growl", "Idle", 0.2)])


def refugee():
    states = [
        {"name": "Non", "duration": 0.5, "loop": False, "clip": "refugee_idle",
         "events": [{"time": 0.05, "operation": "EnterIdle"}]},
        {"name": "Idle", "duration": 3.2, "loop": True, "clip": "refugee_idle"},
        {"name": "Walk", "duration": 1.1, "loop": True, "clip": "refugee_walk", "speedParam": "MoveScale"},
        {"name": "Run", "duration": 0.7, "loop": True, "clip": "refugee_run", "speedParam": "MoveScale"},
        {"name": "Hit", "duration": 0.6, "loop": False, "clip": "refugee_hit"},
        {"name": "Death", "duration": 1.5, "loop": False, "clip": "refugee_death"},
        {"name": "Terrified", "duration": 1.0, "loop": True, "clip": "refugee_terrified"},
        {"name": "LookAround", "duration": 4.0, "loop": True, "clip": "refugee_lookaround"},
        {"name": "Win", "duration": 2.4, "loop": False, "clip": "refugee_win{WinBlend}"},
        {"name": "WinLookAt", "duration": 2.0, "loop": True, "clip": "refugee_winlookat"},
    ]
    return graph("Non", states, [
        {"name": "WinBlend", "type": "float"},
        {"name": "IsDeath", "type": "bool"},
        {"name": "DeathType", "type": "float"},
        {"name": "MoveScale", "type": "float", "default": 1},
    ], ["Death", "Win", "Hit", "Terrified", "LookAround", "Run", "Walk", "Idle", "Non"],
        [("Non", "Idle", 0.2), ("Hit", "Idle", 0.2), ("Win", "WinLookAt", 0.3)])


def main():
    for name, g in (("Zombie", zombie()), ("Refugee", refugee())):
        with open(os.path.join(ROOT, name + ".json"), "w", newline="\n") as f:
            json.dump(g, f, indent=1)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
