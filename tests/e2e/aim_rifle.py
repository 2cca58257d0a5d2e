#!/usr/bin/env python3
"""Writes the input script of a rifle stage run (tests/e2e/rifle_stage.input, mission 12). Time
goes on in steps; at each step the game is run headless with the input so far plus one round
fired where the view points, whose debug lines say where the zombies stand. While the nearest
is far the round stays in the script as a probe; once one is near, a burst is aimed at its
chest: a drag on the background turns the view (corrected run by run until the first round
points at it), then the aim button is held for a burst while the finger eases down against
the recoil. The game is deterministic for a build, so the script replays the same battle.

Usage, from the repository root after a build: python3 tests/e2e/aim_rifle.py (HG_BIN names
another binary).
"""
import re, math, sys, json, os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import aim_rockets as P0
from aim_rockets import angles, wrap, num
AIM=(0.867, 0.236); BACK=(0.45, 0.55)
def script(bursts, start):
    lines=list(start)
    for (f, dx, dy, hold, comp) in bursts:
        g=f
        if dx or dy:
            # Background strokes of at most 0.3 of the screen each, so the finger stays on it.
            k=max(1, math.ceil(max(abs(dx), abs(dy))/0.3))
            sx, sy = dx/k, dy/k
            t=f
            for j in range(k):
                x0, y0 = BACK[0]-sx/2, BACK[1]-sy/2
                lines.append("%d press %.5f %.5f 1" % (t, x0, y0))
                for i in range(1,11): lines.append("%d move %.5f %.5f 1" % (t+i, x0+sx*i/10, y0+sy*i/10))
                lines.append("%d release 1" % (t+11))
                t+=14
            g=t+25
        lines.append("%d press %.5f %.5f" % (g, AIM[0], AIM[1]))
        y=AIM[1]
        for i in range(1, hold):
            y+=comp
            lines.append("%d move %.5f %.5f" % (g+40+i, AIM[0], y))
        lines.append("%d release" % (g+40+hold))
    return "\n".join(lines)+"\n"
def shots(log):
    return [(tuple(float(m.group(i)) for i in range(1,4)), tuple(float(m.group(i)) for i in range(4,7)), m.group(9)) for m in
            re.finditer(r'shot from \(%s, %s, %s\) along \(%s, %s, %s\): (\d+) hits, (\d+) acted on, first (.*)'%((num,)*6), log)]
def rifle(log):
    return [[tuple(float(x) for x in t) for t in re.findall(r'\(%s, %s, %s\)'%(num,num,num), l)] for l in re.findall(r'rifle shot; zombies at(.*)', log)]
def run(text, frames): return P0.run(text, 12, frames)
start=["200 tap 0.84 0.15","560 tap 0.5 0.5","620 tap 0.5 0.5","660 tap 0.406 0.133","780 tap 0.867 0.236"]
kx,ky=1/61.44,1/34.56
bursts=[]
f=840
NEAR=float(os.environ.get('NEAR','22'))
while f < 16000:
    # probe: one round where the view points, to see where the zombies are
    log,ana=run(script(bursts,start), f)
    nprev=len(shots(log))
    if '"battleWin"' in ana or 'Player: killed' in log: break
    probe=bursts+[[f,0,0,4,0]]
    log,ana=run(script(probe,start), f+120)
    S=shots(log); R=rifle(log)
    if len(S)<=nprev: f+=60; continue
    p,fw,_=S[nprev]; zs=R[nprev]
    if not zs: break
    near=min(zs,key=lambda z: math.dist(z,p)); dn=math.dist(near,p)
    if dn>NEAR:
        bursts.append([f,0,0,4,0]); f+=240 if dn>40 else 90; print('probe',f,'nearest',round(dn,1),file=sys.stderr); continue
    dx=dy=0.0; target=near
    ok=True
    for it in range(10):
        b=bursts+[[f,dx,dy,40,-0.004]]
        log,ana=run(script(b,start), f+200)
        S=shots(log); R=rifle(log)
        if len(S)<=nprev: ok=False; break
        p,fw,first=S[nprev]; zs=R[nprev]
        tz=min(zs,key=lambda z: math.dist(z,target))
        d=[tz[0]-p[0], tz[1]+1.1-p[1], tz[2]-p[2]]
        at=angles(d); af=angles(fw); ey=wrap(at[0]-af[0]); ep=at[1]-af[1]
        if abs(ey)<0.3 and abs(ep)<0.3: break
        dx+=ey*kx; dy-=ep*ky
    if not ok:
        f+=60; print('no shots at',f,file=sys.stderr); continue
    bursts.append([f,dx,dy,40,-0.004])
    hits=[s[2] for s in S[nprev:]]
    print('burst',f,'dist',round(dn,1),'err',round(ey,2),round(ep,2),'shots',len(hits),'hits',sum('Character' in h for h in hits),'deaths',log.count('a character died'),file=sys.stderr)
    f+=130
log,ana=run(script(bursts,start), f+600)
print('win' if '"battleWin"' in ana else 'no win', 'deaths', log.count('a character died'), [l for l in log.splitlines() if 'Player:' in l][-2:], file=sys.stderr)
header = ("# mission 12 (Gas, ZombieClear, the assault rifle): the battle button, the new-zombie card, OK on the new-weapon page, a tap\n"
          "# on the aim button to start; then, every few seconds, one round where the view points (to see\n"
          "# where the zombies are) or, when one is near, a drag on the background onto it and a press of\n"
          "# the aim button held for a burst, the finger easing down against the recoil.\n"
          "# Written by tests/e2e/aim_rifle.py from the debug lines of runs: rerun it when a change to the\n"
          "# game moves the zombies (python3 tests/e2e/aim_rifle.py).\n")
open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'rifle_stage.input'), 'w').write(header + script(bursts, start))
