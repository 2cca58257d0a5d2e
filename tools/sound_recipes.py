import json, os
# Writes the synthesiser recipes of the game's sounds and music loops into content/Sounds/.
# Run from the repository root: python3 tools/sound_recipes.py (the recipes are committed).
OUT='content/Sounds'
def L(wave='sine', **k):
    d={'wave':wave}; d.update(k); return d
def click(start=0.0, freq=2400, amp=0.6, decay=0.02, ratio=1.41, index=2.5):
    return L('sine', start=start, length=0.03, freq=freq, fm={'ratio':ratio,'index':index}, decay=decay, amp=amp, release=0.005)
def noiseburst(start=0.0, length=0.05, decay=0.05, ftype='bandpass', freq=2000, freqEnd=None, q=1.0, amp=1.0, wave='noise', attack=0.001):
    f={'type':ftype,'freq':freq,'q':q}
    if freqEnd: f['freqEnd']=freqEnd
    return L(wave, start=start, length=length, decay=decay, filter=f, amp=amp, attack=attack, release=0.01)
def thud(start=0.0, f0=120, f1=45, decay=0.15, amp=0.8, length=0.2):
    return L('sine', start=start, length=length, freq=f0, freqEnd=f1, decay=decay, amp=amp)
S={}
def sfx(name, length, layers, gain=0.7, echo=None, drive=0, seed=1):
    r={'length':length,'gain':gain,'seed':seed,'layers':layers}
    if echo: r['echo']=echo
    if drive: r['drive']=drive
    S[name]=r

# --- shots: a sharp crack, a low boom tail, a faint echo; the bolt after the sniper shots
def sniper(name, crackF, boomF, subF, boomDecay, bolt=True, seed=1):
    layers=[noiseburst(0, 0.04, 0.04, 'highpass', crackF, q=0.7, amp=1.0),
            noiseburst(0, 0.5, boomDecay, 'lowpass', boomF, freqEnd=boomF*0.4, q=0.8, amp=0.9, wave='brown'),
            thud(0, subF*1.8, subF, boomDecay*0.8, 0.8, 0.5)]
    if bolt:
        layers += [click(0.72, 1900, 0.25), click(0.80, 1500, 0.22), noiseburst(0.74, 0.08, 0.07, 'bandpass', 2600, q=2, amp=0.12),
                   click(1.02, 2100, 0.25), click(1.10, 2600, 0.2)]
    sfx(name, 1.4 if bolt else 1.0, layers, gain=0.97, echo={'delay':0.27,'feedback':0.3,'mix':0.3}, drive=1.6, seed=seed)
sniper('shot_101', 3200, 700, 60, 0.5, seed=11)
sniper('shot_102', 4200, 900, 70, 0.38, seed=12)
sniper('shot_103', 2400, 450, 42, 0.8, seed=13)
sfx('shot_201', 1.4, [noiseburst(0, 1.0, 1.1, 'bandpass', 500, freqEnd=3000, q=1.2, amp=0.9, attack=0.04),
                      thud(0, 90, 40, 0.35, 0.9, 0.4), noiseburst(0, 0.05, 0.05, 'highpass', 1500, amp=0.6)],
    gain=0.95, echo={'delay':0.3,'feedback':0.25,'mix':0.25}, drive=1.2, seed=14)
sfx('shot_301', 0.45, [noiseburst(0, 0.03, 0.03, 'highpass', 3500, amp=1.0), noiseburst(0, 0.2, 0.16, 'lowpass', 1100, q=0.8, amp=0.8, wave='brown'),
                       thud(0, 140, 70, 0.12, 0.6, 0.15)], gain=0.9, echo={'delay':0.12,'feedback':0.2,'mix':0.2}, drive=1.4, seed=15)

# --- reloads: metal clicks, slides, magazines
slide=lambda s, d=0.09, f=1800: noiseburst(s, d, d, 'bandpass', f, freqEnd=f*1.6, q=2.5, amp=0.35)
sfx('reload_101_open', 0.4, [click(0, 1700, 0.7), slide(0.05), click(0.16, 2300, 0.6)], gain=0.55, seed=21)
sfx('reload_101_insert', 0.3, [slide(0, 0.06, 2200), click(0.07, 2800, 0.7, ratio=1.9), thud(0.07, 400, 250, 0.04, 0.3, 0.05)], gain=0.5, seed=22)
sfx('reload_101_close', 0.45, [slide(0, 0.08, 1600), click(0.1, 1400, 0.8), thud(0.1, 300, 150, 0.06, 0.5, 0.08), click(0.2, 2500, 0.5)], gain=0.6, seed=23)
def magswap(name, f, gap, seed):
    sfx(name, gap+0.5, [click(0, f, 0.6), slide(0.05, 0.12, 1200), thud(gap, 220, 120, 0.08, 0.7, 0.1), click(gap, f*1.2, 0.8),
                        click(gap+0.18, f*1.5, 0.5)], gain=0.6, seed=seed)
magswap('reload_102', 1800, 0.55, 24)
magswap('reload_103', 1300, 0.7, 25)
magswap('reload_301', 2100, 0.45, 26)
sfx('reload_201', 1.0, [noiseburst(0, 0.35, 0.35, 'lowpass', 700, wave='brown', amp=0.8, attack=0.05), thud(0.4, 160, 60, 0.2, 0.9, 0.25),
                        click(0.55, 1100, 0.8, ratio=1.3, index=4), click(0.75, 1600, 0.5)], gain=0.65, seed=27)
sfx('reload_301_open', 0.35, [click(0, 2000, 0.6), slide(0.03, 0.1, 2400), click(0.15, 1500, 0.5)], gain=0.5, seed=28)
sfx('reload_301_close', 0.35, [slide(0, 0.06, 2000), click(0.07, 1200, 0.9, ratio=1.2, index=4), thud(0.07, 350, 180, 0.05, 0.5, 0.06)], gain=0.6, seed=29)

# --- weapon handling
sfx('weapon_take_out', 0.5, [noiseburst(0, 0.25, 0.2, 'bandpass', 1800, q=0.8, amp=0.3, wave='pink', attack=0.03), click(0.28, 1600, 0.6), click(0.36, 2200, 0.4)], gain=0.5, seed=31)
sfx('ar_take_out', 0.55, [click(0, 1900, 0.5), slide(0.05, 0.12, 2000), click(0.2, 1300, 0.9, ratio=1.2, index=4), click(0.3, 2400, 0.4)], gain=0.55, seed=32)
sfx('aim_in', 0.35, [noiseburst(0, 0.25, 0.3, 'bandpass', 600, freqEnd=2200, q=1.5, amp=0.4, wave='pink', attack=0.05), click(0.22, 3000, 0.25, ratio=2.1)], gain=0.4, seed=33)
def casing(name, f, seed):
    sfx(name, 0.6, [L('sine', length=0.05, freq=f, fm={'ratio':2.76,'index':1.6}, decay=0.12, amp=0.8, repeat={'count':4,'interval':0.09,'gain':0.5,'pitch':1.04}, release=0.05)], gain=0.35, seed=seed)
casing('casing_a', 3100, 34); casing('casing_b', 3600, 35); casing('casing_c', 2800, 36)
sfx('impact_concrete', 0.3, [noiseburst(0, 0.04, 0.05, 'bandpass', 2500, q=1.2, amp=0.8), noiseburst(0, 0.12, 0.1, 'lowpass', 900, amp=0.7, wave='brown'), thud(0, 180, 90, 0.08, 0.5, 0.1)], gain=0.6, seed=37)

# --- flesh: a wet thud on bodies
def blood(name, f, seed):
    sfx(name, 0.4, [noiseburst(0, 0.15, 0.15, 'lowpass', 500, amp=1.0, wave='brown'), thud(0, f, f*0.5, 0.12, 0.8, 0.15),
                    noiseburst(0.01, 0.1, 0.09, 'bandpass', 850, q=3.5, amp=0.5)], gain=0.75, seed=seed)
blood('blood_a', 95, 41); blood('blood_b', 80, 42)
# kill confirms: a body kill is a low soft knock and tone, a head kill a high crack, a thud and a bright double chime
sfx('kill_body', 0.7, [thud(0, 160, 90, 0.12, 0.6, 0.15), L('triangle', start=0.02, length=0.4, freq=330, decay=0.45, amp=0.5)], gain=0.5, seed=43)
sfx('kill_head', 0.9, [noiseburst(0, 0.03, 0.03, 'highpass', 4000, amp=0.8), thud(0, 130, 60, 0.1, 0.7, 0.12),
                       L('sine', start=0.03, length=0.35, freq=1318.5, decay=0.4, amp=0.5, partials=[[1,1],[2.0,0.3]]),
                       L('sine', start=0.13, length=0.5, freq=1975.5, decay=0.6, amp=0.45, partials=[[1,1],[2.0,0.3]])], gain=0.6, seed=44)

# --- zombies: growls and groans in several pitches, a death rattle
def growl(name, f, length, seed, rough=0.5, sweep=0.8):
    sfx(name, length+0.2, [L('saw', length=length, freq=f, freqEnd=f*sweep, attack=0.12, decay=length*1.6, sustain=0.3, vibrato=[7.5, 0.06], tremolo=[13, rough],
                             filter={'type':'lowpass','freq':900,'freqEnd':500,'q':2.5}, amp=0.8, release=0.15),
                           noiseburst(0, length, length*1.4, 'bandpass', 700, q=1.5, amp=0.45, wave='pink', attack=0.1)], gain=0.7, seed=seed)
growl('growl_a', 85, 1.1, 51); growl('growl_b', 110, 0.9, 52, 0.7); growl('growl_c', 70, 1.3, 53, 0.4, 0.7)
growl('groan_a', 95, 1.5, 54, 0.3, 0.6); growl('groan_b', 120, 1.2, 55, 0.35, 0.65)
sfx('zombie_hit_a', 0.5, [L('saw', length=0.3, freq=180, freqEnd=120, attack=0.01, decay=0.35, filter={'type':'lowpass','freq':1400,'q':3}, vibrato=[20,0.08], amp=0.8, release=0.08),
                          noiseburst(0, 0.1, 0.1, 'lowpass', 600, wave='brown', amp=0.5)], gain=0.65, seed=56)
sfx('zombie_hit_b', 0.5, [L('saw', length=0.28, freq=150, freqEnd=95, attack=0.01, decay=0.3, filter={'type':'lowpass','freq':1200,'q':3}, vibrato=[18,0.1], amp=0.8, release=0.08),
                          noiseburst(0, 0.1, 0.1, 'lowpass', 500, wave='brown', amp=0.5)], gain=0.65, seed=57)
sfx('zombie_death', 1.6, [L('saw', length=1.2, freq=130, freqEnd=45, attack=0.02, decay=1.5, sustain=0.1, vibrato=[6,0.1], tremolo=[16,0.8],
                            filter={'type':'lowpass','freq':1100,'freqEnd':300,'q':2}, amp=0.8, release=0.3), thud(1.0, 110, 50, 0.2, 0.7, 0.25),
                          noiseburst(1.0, 0.2, 0.2, 'lowpass', 400, wave='brown', amp=0.6)], gain=0.7, seed=58)
sfx('specimen', 1.6, [L('saw', length=1.2, freq=75, freqEnd=60, attack=0.3, decay=2.0, sustain=0.4, vibrato=[5,0.04], tremolo=[9,0.5],
                        filter={'type':'lowpass','freq':700,'q':2}, amp=0.7, release=0.3)], gain=0.5, seed=59)

# --- people
def ohno(name, f, seed):  # a short falling "oh no" shape: two voiced syllables through formant filters
    sfx(name, 0.8, [L('saw', length=0.22, freq=f*1.15, freqEnd=f, attack=0.03, filter={'type':'bandpass','freq':650,'q':3}, vibrato=[5.5,0.02], amp=1.0, release=0.06),
                    L('saw', start=0.3, length=0.32, freq=f*1.05, freqEnd=f*0.8, attack=0.03, filter={'type':'bandpass','freq':520,'q':3}, vibrato=[5.5,0.02], amp=1.0, release=0.1)], gain=0.6, seed=seed)
ohno('oh_no_a', 240, 61); ohno('oh_no_b', 200, 62)
sfx('player_hurt', 0.6, [thud(0, 110, 50, 0.2, 0.9, 0.25), noiseburst(0, 0.1, 0.1, 'lowpass', 800, wave='brown', amp=0.6),
                         L('sine', start=0.02, length=0.3, freq=900, freqEnd=600, decay=0.3, amp=0.25, tremolo=[30,0.6])], gain=0.7, seed=63)
sfx('player_death', 2.5, [thud(0, 90, 35, 0.6, 0.9, 0.8), L('sine', length=2.0, freq=2400, decay=2.2, sustain=0.0, amp=0.25),
                          L('saw', start=0.1, length=1.8, freq=220, freqEnd=55, decay=2.0, filter={'type':'lowpass','freq':800,'freqEnd':150}, amp=0.6, release=0.4)], gain=0.7, seed=64)
sfx('battle_failed', 2.2, [L('triangle', length=0.45, freq=392, decay=0.8, amp=0.7), L('triangle', start=0.45, length=0.45, freq=370, decay=0.8, amp=0.7),
                           L('triangle', start=0.9, length=1.1, freq=311, decay=1.4, amp=0.8, vibrato=[5,0.01]),
                           L('sine', start=0.9, length=1.1, freq=155.5, decay=1.4, amp=0.4)], gain=0.55, seed=65)

# --- explosions: a noise burst with a long low rumble
# (the rolling rumble: low brown noise swelling in after the crack and dying away over seconds)
rumble=lambda f0, f1, amp: noiseburst(0.1, 3.6, 6.0, 'lowpass', f0, freqEnd=f1, wave='brown', amp=amp, attack=0.35)
sfx('explosion_a', 4.0, [noiseburst(0, 0.15, 0.2, 'lowpass', 5000, amp=1.0), noiseburst(0, 2.5, 2.4, 'lowpass', 600, freqEnd=120, wave='brown', amp=1.0, attack=0.005),
                         thud(0, 70, 28, 1.2, 1.0, 1.5), noiseburst(0.2, 1.0, 1.0, 'bandpass', 1200, q=0.7, wave='pink', amp=0.3),
                         rumble(220, 60, 0.8)],
    gain=0.95, echo={'delay':0.35,'feedback':0.3,'mix':0.3}, drive=2.0, seed=71)
sfx('explosion_b', 4.0, [noiseburst(0, 0.12, 0.15, 'lowpass', 4000, amp=1.0), noiseburst(0, 2.5, 2.0, 'lowpass', 500, freqEnd=100, wave='brown', amp=1.0, attack=0.005),
                         thud(0, 60, 25, 1.4, 1.0, 1.6), rumble(200, 55, 0.8)], gain=0.95, echo={'delay':0.42,'feedback':0.3,'mix':0.3}, drive=2.0, seed=72)
sfx('debris_a', 0.35, [thud(0, 240, 120, 0.08, 0.8, 0.1), noiseburst(0, 0.06, 0.07, 'bandpass', 1600, q=1.5, amp=0.6), click(0.05, 1200, 0.3)], gain=0.5, seed=73)
sfx('debris_b', 0.35, [thud(0, 200, 100, 0.1, 0.8, 0.12), noiseburst(0, 0.08, 0.08, 'bandpass', 1100, q=1.5, amp=0.6)], gain=0.5, seed=74)
sfx('thunder', 4.0, [noiseburst(0, 0.1, 0.25, 'lowpass', 3000, amp=0.8), noiseburst(0.05, 3.5, 3.4, 'lowpass', 400, freqEnd=90, wave='brown', amp=1.0, attack=0.2),
                     L('brown', start=0.4, length=2.5, decay=2.5, tremolo=[3, 0.7], filter={'type':'lowpass','freq':250}, amp=0.8)], gain=0.8, echo={'delay':0.6,'feedback':0.4,'mix':0.4}, seed=75)
sfx('ambience', 4.0, [L('pink', length=3.5, attack=1.0, decay=4.0, sustain=0.3, filter={'type':'bandpass','freq':400,'freqEnd':900,'q':0.8}, tremolo=[0.4,0.6], amp=0.5, release=0.5),
                      L('saw', start=1.0, length=1.8, freq=70, freqEnd=58, attack=0.4, decay=2.0, filter={'type':'lowpass','freq':400,'q':2}, vibrato=[5,0.05], amp=0.3, release=0.4)], gain=0.35, seed=76)

# --- alarms: a two-tone wail; the safe house siren; the stage alarm bell
sfx('alarm_bell', 1.6, [L('square', length=1.4, freq=1100, duty=0.5, tremolo=[18, 0.9], filter={'type':'lowpass','freq':3000}, amp=0.5, release=0.1),
                        L('sine', length=1.4, freq=2200, tremolo=[18, 0.9], amp=0.3, release=0.1)], gain=0.6, seed=81)
sfx('siren', 2.0, [L('saw', length=0.98, freq=620, freqEnd=880, sweep='lin', filter={'type':'lowpass','freq':2500}, amp=0.6, attack=0.01, release=0.02),
                   L('saw', start=1.0, length=0.98, freq=880, freqEnd=620, sweep='lin', filter={'type':'lowpass','freq':2500}, amp=0.6, attack=0.01, release=0.02)], gain=0.55, seed=82)
sfx('camera_dial', 0.25, [click(0, 3200, 0.6, ratio=2.3), click(0.06, 3600, 0.4, ratio=2.3), L('sine', start=0.1, length=0.08, freq=1760, decay=0.1, amp=0.4)], gain=0.35, seed=83)

# --- hub and UI
sfx('ui_click', 0.12, [L('sine', length=0.03, freq=1500, freqEnd=1100, decay=0.05, amp=0.8), click(0, 3500, 0.3, ratio=2.0)], gain=0.4, seed=91)
sfx('ui_click_soft', 0.12, [L('triangle', length=0.04, freq=900, freqEnd=700, decay=0.06, amp=0.8)], gain=0.35, seed=92)
sfx('ui_open_weapon', 0.6, [slide(0, 0.15, 1500), click(0.15, 1300, 0.8, ratio=1.3, index=4), L('sine', start=0.18, length=0.3, freq=660, decay=0.4, amp=0.3)], gain=0.5, seed=93)
sfx('ui_switch', 0.2, [click(0, 2200, 0.7), L('sine', start=0.02, length=0.05, freq=1300, decay=0.08, amp=0.4)], gain=0.4, seed=94)
sfx('ui_battle_enter', 1.4, [thud(0, 80, 40, 0.5, 0.9, 0.6), L('saw', length=1.0, freq=110, freqEnd=220, attack=0.2, decay=1.2, filter={'type':'lowpass','freq':600,'freqEnd':2500,'q':2}, amp=0.5, release=0.2),
                             noiseburst(0, 1.0, 1.0, 'bandpass', 800, freqEnd=3000, q=1, amp=0.2, wave='pink', attack=0.3)], gain=0.7, seed=95)
sfx('refuge_down', 0.9, [noiseburst(0, 0.5, 0.6, 'lowpass', 900, freqEnd=300, wave='brown', amp=0.7, attack=0.05), thud(0.45, 140, 60, 0.2, 0.8, 0.25), click(0.47, 900, 0.4, ratio=1.2, index=4)], gain=0.55, seed=96)
sfx('gate_open', 2.6, [L('saw', length=2.0, freq=95, freqEnd=120, attack=0.2, filter={'type':'bandpass','freq':500,'q':4}, tremolo=[11, 0.7], amp=0.6, release=0.2),
                       noiseburst(0, 2.0, 2.5, 'bandpass', 1400, q=3, wave='pink', amp=0.3, attack=0.2), thud(2.1, 120, 50, 0.3, 0.9, 0.35), click(2.12, 800, 0.5, ratio=1.3, index=5)], gain=0.6, seed=97)

# --- music loops: battle (tense low pulse, sparse percussion) and hub (quiet ambient pad)
kick={'wave':'sine','freqRatioStart':4,'freqRatioEnd':1,'decay':0.35,'amp':1.0,'release':0.05}
S['music_scene']={'gain':0.6,'seed':5,'echo':{'delay':0.469,'feedback':0.25,'mix':0.15},'music':{'bpm':96,'bars':8,'beatsPerBar':4,'tracks':[
  {'voice':{'wave':'saw','attack':0.005,'decay':0.25,'filter':{'type':'lowpass','freq':420,'q':3},'amp':0.7,'release':0.05},'step':0.5,'hold':0.8,
   'notes':[38,38,38,38,38,38,38,38, 38,38,38,38,41,41,40,40, 38,38,38,38,38,38,38,38, 34,34,34,34,36,36,37,37]},
  {'voice':kick,'step':1,'gain':0.9,'notes':[33,0,0,0, 33,0,0,33, 33,0,0,0, 33,0,33,0]},
  {'voice':{'wave':'noise','decay':0.05,'filter':{'type':'highpass','freq':6000},'amp':0.25,'release':0.01},'step':0.5,'notes':[0,60,0,60,0,60,0,0, 0,60,0,60,0,60,0,60]},
  {'voice':{'wave':'noise','decay':0.2,'filter':{'type':'bandpass','freq':1800,'q':1.2},'amp':0.35,'release':0.05},'step':1,'notes':[0,0,60,0, 0,0,0,0, 0,0,60,0, 0,0,0,60]},
  {'voice':{'wave':'saw','attack':1.2,'decay':6.0,'sustain':0.5,'filter':{'type':'lowpass','freq':700,'q':1},'vibrato':[4.5,0.004],'amp':0.18,'release':1.5},'step':8,'hold':1,
   'notes':[[50,53,57],[49,53,56],[50,53,57],[46,50,53]]},
  {'voice':{'wave':'sine','decay':1.2,'amp':0.22,'partials':[[1,1],[3,0.2]],'release':0.3},'step':2,'notes':[0,0,0,0,0,0,0,74, 0,0,0,0,0,0,73,0]}]}}
S['music_refuge']={'gain':0.5,'seed':6,'echo':{'delay':0.625,'feedback':0.35,'mix':0.3},'music':{'bpm':72,'bars':8,'beatsPerBar':4,'tracks':[
  {'voice':{'wave':'triangle','attack':1.5,'decay':8.0,'sustain':0.6,'vibrato':[4,0.003],'filter':{'type':'lowpass','freq':1200},'amp':0.3,'release':2.0},'step':8,'hold':1,
   'notes':[[57,60,64],[53,57,60],[48,52,55,60],[55,59,62]]},
  {'voice':{'wave':'sine','attack':0.3,'decay':4.0,'sustain':0.4,'amp':0.45,'release':1.0},'step':8,'hold':1,'notes':[45,41,36,43]},
  {'voice':{'wave':'sine','decay':1.6,'partials':[[1,1],[2,0.25],[3,0.08]],'amp':0.25,'release':0.5},'step':1,
   'notes':[0,76,0,0, 72,0,0,0, 0,72,0,0, 69,0,0,0, 0,67,0,0, 72,0,0,0, 0,71,0,0, 67,0,0,74]},
  {'voice':{'wave':'pink','attack':2.0,'decay':8.0,'sustain':0.5,'filter':{'type':'bandpass','freq':500,'freqEnd':1400,'q':0.7},'amp':0.08,'release':2.0},'step':16,'hold':1,'notes':[60,60]}]}}

for k,v in S.items():
    with open(os.path.join(OUT,k+'.json'),'w') as f: json.dump(v,f,indent=1); f.write('\n')
print(len(S))
