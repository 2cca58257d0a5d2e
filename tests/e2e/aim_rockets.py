#!/usr/bin/env python3
"""Writes the input script of a rocket stage run (tests/e2e/rocket_stage.input): each shot is a
press on the aim button, a drag and a release. The drag of each shot is found by running the
game headless with the shots so far and reading the debug lines of the launch (where the
rocket starts, where it points, where the zombies stand): the drag is corrected until the
rocket points at the chosen zombie (the one with most others near it, then the nearest turn).
The game is deterministic for a build, so the script replays the same battle.

Usage, from the repository root after a build: python3 tests/e2e/aim_rockets.py MISSION SHOTS
(HG_BIN names another binary; the script is written to tests/e2e/rocket_stage.input).
"""
import subprocess, re, math, sys, tempfile, json, os
BIN=os.environ.get('HG_BIN',os.path.join(os.path.dirname(os.path.abspath(__file__)),'..','..','build','app','highground'))
AIM=(0.867, 0.236)
# A drag keeps the finger on the screen: a turn too wide for one drag is taken over two shots.
def clamp(dx, dy):
    return max(-0.6, min(0.12, dx)), max(-0.2, min(0.2, dy))
def script(shots, start):
    lines=list(start)
    for (f, dx, dy) in shots:
        dx, dy = clamp(dx, dy)
        lines.append("%d press %.5f %.5f" % (f, AIM[0], AIM[1]))
        n=20
        for i in range(1, n+1):
            lines.append("%d move %.5f %.5f" % (f+40+i, AIM[0]+dx*i/n, AIM[1]+dy*i/n))
        lines.append("%d release" % (f+130))
    return "\n".join(lines)+"\n"
def run(text, mission, frames):
    d=tempfile.mkdtemp()
    p=os.path.join(d,'in.input'); open(p,'w').write(text)
    env=dict(os.environ, ALSOFT_DRIVERS='null', SDL_AUDIODRIVER='dummy')
    out=subprocess.run([BIN,'--headless','--frames',str(frames),'--mission',str(mission),'--log-level','debug','--data-dir',d+'/d','--input-script',p],stdout=subprocess.PIPE,stderr=subprocess.STDOUT,text=True,env=env).stdout
    ana=open(d+'/d/analytics.jsonl').read() if os.path.exists(d+'/d/analytics.jsonl') else ''
    return out, ana
num=r'(-?[\d.]+(?:e-?\d+)?)'
def launches(log):
    res=[]
    for m in re.finditer(r'rocket launched from \(%s, %s, %s\) along \(%s, %s, %s\); zombies at(.*)'%((num,)*6), log):
        p=tuple(float(m.group(i)) for i in range(1,4)); f=tuple(float(m.group(i)) for i in range(4,7))
        zs=[tuple(float(x) for x in t) for t in re.findall(r'\(%s, %s, %s\)'%(num,num,num), m.group(7))]
        res.append((p,f,zs))
    return res
def angles(v):
    x,y,z=v; l=math.sqrt(x*x+y*y+z*z)
    return math.degrees(math.atan2(x,z)), math.degrees(-math.asin(y/l))

def wrap(a):
    while a>180: a-=360
    while a<-180: a+=360
    return a
def choose(P,F,zs):
    # The zombie the view turns least to.
    af=angles(F)
    def cost(z):
        a=angles([z[0]-P[0], z[1]+0.5-P[1], z[2]-P[2]])
        return abs(wrap(a[0]-af[0]))+abs(a[1]-af[1])
    return min(zs, key=cost)
def plan(mission, start, nshots, spacing=300, first=720, frames_extra=600, fixed=None):
    shots=list(fixed or [])
    kx, ky = 1/61.44, 1/34.56
    for k in range(len(shots), nshots):
        f=first+spacing*k
        dx,dy=0.0,0.0
        target=None
        for it in range(8):
            text=script(shots+[(f,dx,dy)], start)
            # Room for a reload after the magazine's last rocket.
            log,ana=run(text, mission, f+800)
            L=launches(log)
            if len(L)<=k:
                print('no launch',k,file=sys.stderr); return shots, log
            P,F,zs=L[k]
            if not zs: print('no zombies left'); return shots, log
            if target is None:
                target=choose(P,F,zs)
            # the same zombie: the nearest to the chosen one now
            tz=min(zs,key=lambda z: math.dist(z,target))
            d=[tz[0]-P[0], tz[1]+0.5-P[1], tz[2]-P[2]]
            at=angles(d); af=angles(F)
            ey=wrap(at[0]-af[0]); ep=at[1]-af[1]
            print('shot',k,'it',it,'target',tz,'err',round(ey,2),round(ep,2),'dx',round(dx,4),'dy',round(dy,4),file=sys.stderr)
            if abs(ey)<0.25 and abs(ep)<0.25: break
            dx+=ey*kx; dy-=ep*ky
        shots.append((f,dx,dy))
        ex=re.findall(r'rocket exploded at .*', log)
        print('  ->', ex[k] if len(ex)>k else 'no explosion', file=sys.stderr)
        if 'battleWin' in ana or '"GameFsmBattleEnd"' in ana:
            print('battle ended after shot',k,file=sys.stderr); break
    return shots, log
if __name__=='__main__':
    mission=int(sys.argv[1]); n=int(sys.argv[2])
    # The battle button, the new-zombie card (twice, to be sure), the new-gun card's OK.
    start=["200 tap 0.84 0.15","560 tap 0.5 0.5","620 tap 0.5 0.5","640 tap 0.406 0.133"]
    shots,log=plan(mission,start,n)
    print(json.dumps(shots))
    here=os.path.dirname(os.path.abspath(__file__))
    header=("# mission %d (ZombieClear, the rocket launcher): the battle button, the new-zombie card,\n"
            "# the new-gun card's OK, then %d rockets, each a press on the aim button, a drag onto a zombie and a release.\n"
            "# Written by tests/e2e/aim_rockets.py, which aims each shot from the debug lines of a run: rerun\n"
            "# it when a change to the game moves the zombies (python3 tests/e2e/aim_rockets.py %d 12).\n") % (mission, len(shots), mission)
    open(os.path.join(here,'rocket_stage.input'),'w').write(header+script(shots,start))
