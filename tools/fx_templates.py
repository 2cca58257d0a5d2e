# Writes the effect templates (content/Prefabs/Fx): particle systems under a pooled effect
# component. Effects are spawned at local scale 0 by the game; particles ignore that scale.
# Run from the repository root; the templates are committed.
import json, os
OUT = 'content/Prefabs/Fx'

def ps(**k):
    d = {'type': 'ParticleSystem', 'looping': False, 'playOnEnable': False}
    d.update(k)
    return d

def node(name, comps, children=(), **k):
    n = {'name': name, 'layer': 31, 'components': comps}
    if children: n['children'] = list(children)
    n.update(k)
    return n

def fx(key, children, root='PrefabFxAuto', extra=None):
    c = {'type': root}
    if extra: c.update(extra)
    t = {'name': key, 'layer': 31, 'components': [c], 'children': children}
    with open(os.path.join(OUT, key + '.json'), 'w') as f:
        json.dump(t, f, indent=1); f.write('\n')

fade = [[0, '#ffffffff'], [0.7, '#ffffffcc'], [1, '#ffffff00']]
grow = [[0, 0.6], [1, 1.6]]
shrink = [[0, 1], [1, 0.2]]

def blood(key, count, size, spread, mist):
    fx(key, [
        node('Drops', [ps(duration=0.3, rate=0, bursts=[{'time': 0, 'count': count}], lifetime=[0.3, 0.6], speed=[2, 5], size=[size * 0.5, size],
                         color='#8a0a0a', color2='#b01414', gravity=1.2, drag=0.5, shape='cone', angle=spread, colorOverLife=fade, sizeOverLife=shrink,
                         texture='circle', maxParticles=count)]),
        node('Mist', [ps(duration=0.3, rate=0, bursts=[{'time': 0, 'count': mist}], lifetime=[0.4, 0.8], speed=[0.5, 1.5], size=[size, size * 2.5],
                         color='#6e0808aa', color2='#9a1010aa', drag=2, shape='sphere', colorOverLife=fade, sizeOverLife=grow, texture='smoke', maxParticles=mist)]),
    ])

blood('pkFxImpactBlood', 14, 0.08, 30, 4)
blood('pkFX_Explosion_Body_Bloody_Head', 40, 0.12, 70, 10)

def dust(color, color2, count=8, size=0.25, life=(0.6, 1.2)):
    return node('Dust', [ps(duration=0.3, rate=0, bursts=[{'time': 0, 'count': count}], lifetime=list(life), speed=[0.5, 2], size=[size * 0.6, size],
                            color=color, color2=color2, drag=2.5, gravity=-0.05, shape='cone', angle=35, colorOverLife=fade, sizeOverLife=grow,
                            texture='smoke', maxParticles=count)])

def sparks(color, color2, count, speed=(4, 9), gravity=1.0, life=(0.15, 0.4)):
    return node('Sparks', [ps(duration=0.2, rate=0, bursts=[{'time': 0, 'count': count}], lifetime=list(life), speed=list(speed), size=[0.02, 0.04],
                              color=color, color2=color2, gravity=gravity, drag=0.5, shape='cone', angle=40, blend='additive', texture='line',
                              stretch=0.03, colorOverLife=fade, maxParticles=count)])

def chips(color, color2, count, gravity=1.5):
    return node('Chips', [ps(duration=0.2, rate=0, bursts=[{'time': 0, 'count': count}], lifetime=[0.4, 0.8], speed=[2, 5], size=[0.03, 0.06],
                             color=color, color2=color2, gravity=gravity, spin=[-360, 360], shape='cone', angle=35, texture='white',
                             colorOverLife=fade, maxParticles=count)])

fx('pkFxImpactConcrete', [dust('#9a968c', '#c0bbb0'), chips('#7d7a72', '#a8a397', 8), sparks('#ffe6a0', '#ffffff', 4)])
fx('pkFxImpactMetal', [sparks('#ffd24a', '#fff3c0', 18, speed=(5, 11)), dust('#55585c80', '#7a7e8380', count=3, size=0.15)])
fx('pkFxImpactDirt', [dust('#6b5236', '#8c6c48', count=10, size=0.35), chips('#4a3a28', '#6b5236', 12, gravity=2)])
fx('pkFX_HitNormal', [dust('#8c8c8c', '#b4b4b4', count=5, size=0.2), chips('#6e6e6e', '#9a9a9a', 5)])

fx('pkFx_Gunshot_Sniper_Line', [
    node('Flash', [ps(duration=0.1, rate=0, bursts=[{'time': 0, 'count': 3}], lifetime=[0.04, 0.07], speed=[0, 0.2], size=[0.25, 0.45],
                      color='#ffe08a', color2='#ffb24a', blend='additive', texture='soft', shape='sphere', maxParticles=3)]),
    node('Tracer', [ps(duration=0.1, rate=0, bursts=[{'time': 0, 'count': 1}], lifetime=[0.12, 0.12], speed=[400, 400], size=[0.05, 0.05],
                       color='#fff2c8', color2='#fff2c8', blend='additive', texture='line', stretch=0.25, angle=0, shape='cone',
                       colorOverLife=[[0, '#ffffffff'], [1, '#ffffff00']], maxParticles=1)]),
    node('Smoke', [ps(duration=0.2, rate=0, bursts=[{'time': 0, 'count': 4}], lifetime=[0.5, 1.0], speed=[0.3, 1.2], size=[0.1, 0.25],
                      color='#c8c8c860', color2='#a0a0a040', drag=2, gravity=-0.05, shape='cone', angle=15, texture='smoke',
                      sizeOverLife=grow, colorOverLife=fade, maxParticles=4)]),
])

def blast(scale, smokeColor):
    return [
        node('Fire', [ps(duration=0.4, rate=0, bursts=[{'time': 0, 'count': int(24 * scale)}], lifetime=[0.3, 0.7], speed=[3 * scale, 8 * scale],
                         size=[0.8 * scale, 1.6 * scale], color='#ffb040', color2='#ff6a1a', drag=3, shape='sphere', blend='additive', texture='smoke',
                         sizeOverLife=grow, colorOverLife=[[0, '#ffffffff'], [0.5, '#ff8040aa'], [1, '#40100000']], maxParticles=int(24 * scale))]),
        node('Smoke', [ps(duration=0.6, rate=0, bursts=[{'time': 0.05, 'count': int(18 * scale)}], lifetime=[1.5, 3.0], speed=[1 * scale, 3 * scale],
                          size=[1.2 * scale, 2.4 * scale], color=smokeColor, color2='#2a2624c0', drag=1.5, gravity=-0.08, shape='hemisphere',
                          texture='smoke', sizeOverLife=[[0, 0.5], [1, 2.2]], colorOverLife=fade, maxParticles=int(18 * scale))]),
        node('Debris', [ps(duration=0.2, rate=0, bursts=[{'time': 0, 'count': int(16 * scale)}], lifetime=[0.8, 1.6], speed=[6 * scale, 14 * scale],
                           size=[0.06, 0.14], color='#2a2420', color2='#4a3c30', gravity=1.6, spin=[-540, 540], shape='hemisphere', texture='white',
                           maxParticles=int(16 * scale))]),
        node('Sparks', [ps(duration=0.2, rate=0, bursts=[{'time': 0, 'count': int(30 * scale)}], lifetime=[0.3, 0.9], speed=[8 * scale, 18 * scale],
                           size=[0.03, 0.06], color='#ffd060', color2='#fff0b0', gravity=1.0, shape='sphere', blend='additive', texture='line',
                           stretch=0.02, colorOverLife=fade, maxParticles=int(30 * scale))]),
    ]

# The rocket's blast: a fireball several units across (its radius is 8), a dark smoke column,
# debris and sparks flung wide, and a flash that lights the street for a moment.
fx('pkFX_Explosion_Large_Dark_01', blast(2.6, '#1e1a18e0') + [
    node('Core', [ps(duration=0.2, rate=0, bursts=[{'time': 0, 'count': 6}], lifetime=[0.15, 0.3], speed=[0, 1], size=[4, 6], color='#fff0c0',
                     color2='#ffd080', shape='sphere', blend='additive', texture='soft', sizeOverLife=[[0, 0.6], [1, 1.4]],
                     colorOverLife=[[0, '#ffffffff'], [1, '#ff804000']], maxParticles=6)]),
    node('Flash', [{'type': 'PointLight', 'color': '#ffb060', 'intensity': 8, 'range': 40}])],
   root='FxExplosion', extra={'destroyTime': 10, 'lightDuration': 0.08, 'lightFlash': 'Flash'})
# The scorch a rocket leaves on the ground: a dark burnt disc with a sooty rim, lying flat
# (the effect's +Y along the ground's normal), gone after a while.
fx('pkFx_RocketScorch', [node('Scorch', [{'type': 'MeshRenderer', 'castShadows': False, 'mesh': {'parts': [
    {'shape': 'cylinder', 'radius': 2.6, 'height': 0.02, 'position': [0, 0.012, 0], 'color': '#2a2420', 'segments': 14},
    {'shape': 'cylinder', 'radius': 1.7, 'height': 0.02, 'position': [0, 0.02, 0], 'color': '#141110', 'segments': 12}]}}])],
   root='FxExplosion', extra={'destroyTime': 14, 'lightDuration': 0})
fx('pkFx_BarrelExplosion', blast(1.0, '#302a26d0'))

def star(key, color, color2):
    fx(key, [node('Sparkle', [ps(duration=1.0, looping=True, rate=6, lifetime=[0.5, 0.9], speed=[0.05, 0.2], size=[0.06, 0.14], color=color, color2=color2,
                                  shape='sphere', radius=0.4, blend='additive', texture='circle', spin=[-90, 90],
                                  sizeOverLife=[[0, 0], [0.3, 1], [1, 0]], maxParticles=12)])])

star('pkFx_Star_yellow', '#ffd84a', '#fff4b0')
star('pkFx_Star_purple', '#b06aff', '#e4c8ff')
print('ok')
